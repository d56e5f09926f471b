#include "game/multiplayer/MultiPlayerStatsOutput.h"

#include "engine/core/GameObject.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/text/Utf8.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"
#include "game/multiplayer/MultiPlayerChunkGenerator.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"

void MultiPlayerStatsOutput::Start() {
    auto L = [](const char* key) { return Localization::Localization::GetLocalizedText(key); };
    _roomPrefix = L("Room: ");
    _speedPrefix = L("Speed: ");
    _kmhSuffix = L(" km/h");
    _routePrefix = L("Route: ");
    _kmLeftSuffix = L(" km left");
    _nextCityPrefix = L("Next city in: ");
    _kmSuffix = L(" km");
}

void MultiPlayerStatsOutput::Update() {
    engine::TextLabel* label = tripStatsText.get();
    if (!label) return;
    const auto& client = engine::RoomClient::Of(gameObject()->runtime());
    const std::string room = client.InRoom() ? client.roomName() : "-";
    const MultiPlayerTrainReceiver* receiver = trainReceiver.get();
    const int speed = receiver ? receiver->GetDisplaySpeed() : 0;
    const MultiPlayerChunkGenerator* generator = chunkGenerator.get();

    const std::string raw = generator ? generator->GetActiveRouteName() : "";
    if (raw != _lastRawRouteName) {
        _lastRawRouteName = raw;
        _formattedRouteName = engine::utf8::Truncate(raw, MaxRouteNameLength);
    }
    std::string distance;
    if (generator) {
        distance = generator->IsCustomRouteApplied()
                       ? std::to_string(generator->GetCustomRouteRemainingKm()) + _kmLeftSuffix
                       : _nextCityPrefix + std::to_string(generator->GetKmToNextStation()) + _kmSuffix;
    }
    std::string text;
    text.reserve(_lastStatsText.size() + 16);
    text += _roomPrefix;
    text += room;
    text += '\n';
    text += _speedPrefix;
    text += std::to_string(speed);
    text += _kmhSuffix;
    text += '\n';
    text += _routePrefix;
    text += _formattedRouteName;
    text += '\n';
    text += distance;
    if (text == _lastStatsText) return;
    _lastStatsText = text;
    label->SetText(text);
}
