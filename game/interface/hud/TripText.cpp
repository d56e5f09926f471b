/*
 * Assembles display lines in one reused string from words looked up in advance. A caller runs
 * LoadWords once, then for each refresh clears, appends and publishes; the append methods add no
 * line breaks of their own.
 */
#include "game/interface/hud/TripText.h"

#include <charconv>

#include "engine/text/Utf8.h"
#include "engine/ui/TextLabel.h"
#include "game/data/Localization/Localization.h"

void TripText::LoadWords() {
    auto L = [](const char* key) { return Localization::Localization::GetLocalizedText(key); };
    // The spaces belong to the lookup keys, and the append methods add none, so a translation has
    // to carry its own.
    _speedPrefix = L("Speed: ");
    _kmhSuffix = L(" km/h");
    _routePrefix = L("Route: ");
    _kmLeftSuffix = L(" km left");
    _nextCityPrefix = L("Next city in: ");
    _kmSuffix = L(" km");
}

const std::string& TripText::GetTrimmedRouteName(const std::string& rawName) {
    // Both cached strings start empty, so an empty first name correctly returns an empty result
    // without a cut.
    if (rawName != _lastRawRouteName) {
        _lastRawRouteName = rawName;
        _formattedRouteName = engine::utf8::Truncate(rawName, _maxRouteNameLength);
    }
    return _formattedRouteName;
}

void TripText::AppendNumber(int value) {
    // A 32-bit int needs at most 11 characters, as in -2147483648, so the conversion fits.
    // to_chars writes no terminator, hence the append by range.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    _text.append(digits, end);
}

void TripText::AppendSpeed(int kmh) {
    _text += _speedPrefix;
    AppendNumber(kmh);
    _text += _kmhSuffix;
}

void TripText::AppendRoute(const std::string& rawName) {
    _text += _routePrefix;
    _text += GetTrimmedRouteName(rawName);
}

void TripText::AppendKmLeft(int km) {
    AppendNumber(km);
    _text += _kmLeftSuffix;
}

void TripText::AppendNextCity(int km) {
    _text += _nextCityPrefix;
    AppendNumber(km);
    _text += _kmSuffix;
}

void TripText::Publish(engine::TextLabel& label) {
    if (_text == _lastStatsText) return;
    _lastStatsText = _text;
    label.SetText(_text);
}
