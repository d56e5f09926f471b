#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class TextLabel;
}

// What the trip displays of the free drive and of a room share: the localised words around
// the figures, the route name cut to the displays' width, and the text built each frame in a
// kept buffer and handed to the label only when it changed, so that a steady frame neither
// allocates nor rewrites the label.
class TripText {
public:
    explicit TripText(size_t maxRouteNameLength) : _maxRouteNameLength(maxRouteNameLength) {}

    // Looked up once, when the display starts: a language change shows after the next scene load.
    void LoadWords();

    // The first maxRouteNameLength characters (code points, never bytes) of the name; cut again
    // only when the name differs from the last one.
    const std::string& GetTrimmedRouteName(const std::string& rawName);

    void Clear() { _text.clear(); }
    void Append(std::string_view s) { _text += s; }
    void Append(char c) { _text += c; }
    void AppendNumber(int value);
    void AppendSpeed(int kmh);                      // "Speed: 73 km/h"
    void AppendRoute(const std::string& rawName);   // "Route: " and the trimmed name
    void AppendKmLeft(int km);                      // "2 km left"
    void AppendNextCity(int km);                    // "Next city in: 3 km"
    const std::string& text() const { return _text; }

    // Writes the built text to the label when it differs from the text last written.
    void Publish(engine::TextLabel& label);

private:
    size_t _maxRouteNameLength;
    std::string _text;
    std::string _lastStatsText;
    std::string _lastRawRouteName;
    std::string _formattedRouteName;
    std::string _speedPrefix, _kmhSuffix, _routePrefix, _kmLeftSuffix, _nextCityPrefix, _kmSuffix;
};
