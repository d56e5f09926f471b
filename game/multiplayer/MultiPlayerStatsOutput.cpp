/*
 * Each frame reads the room client, the train receiver and the chunk generator, builds the whole
 * text in one reused buffer and publishes it to the label. A missing receiver shows speed 0, and
 * being outside a room shows a dash for the name.
 */
#include "game/multiplayer/MultiPlayerStatsOutput.h"

#include "engine/core/GameObject.h"
#include "engine/net/rooms/RoomClient.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"
#include "game/multiplayer/MultiPlayerChunkGenerator.h"
#include "game/multiplayer/MultiPlayerTrainReceiver.h"

void MultiPlayerStatsOutput::Start() {
    // Looked up once here, so Update does not repeat the lookup each frame.
    _roomPrefix = Localization::Localization::GetLocalizedText("Room: ");
    _trip.LoadWords();
}

void MultiPlayerStatsOutput::Update() {
    engine::TextLabel* label = tripStatsText.get();
    if (!label) return;
    const auto& client = engine::RoomClient::Of(gameObject()->runtime());
    const MultiPlayerTrainReceiver* receiver = trainReceiver.get();
    const MultiPlayerChunkGenerator* generator = chunkGenerator.get();

    _trip.Clear();
    _trip.Append(_roomPrefix);
    _trip.Append(client.InRoom() ? std::string_view(client.roomName()) : std::string_view("-"));
    _trip.Append('\n');
    _trip.AppendSpeed(receiver ? receiver->GetDisplaySpeed() : 0);
    _trip.Append('\n');
    static const std::string kNoRoute;
    _trip.AppendRoute(generator ? generator->GetActiveRouteName() : kNoRoute);
    _trip.Append('\n');
    // The last line depends on the route: a custom one shows the distance left on it, any other
    // the distance to the next station. Without a generator it stays blank.
    if (generator) {
        if (generator->IsCustomRouteApplied())
            _trip.AppendKmLeft(generator->GetCustomRouteRemainingKm());
        else
            _trip.AppendNextCity(generator->GetKmToNextStation());
    }
    _trip.Publish(*label);
}
