/*
 * Refreshes two labels every frame, one with the device's local time and one with a running count
 * of seconds formatted by IntervalText.
 */
#include "game/subway/SubwayDigitalClock.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"

namespace SubwayMode {

void SubwayDigitalClock::Start() {
    _timeLabel = GetComponent<engine::TextMesh>();
    _elapsedSinceLastTrain = static_cast<float>(engine::Random::Range(120, 250));
}

void SubwayDigitalClock::Update() {
    if (engine::TextMesh* time = _timeLabel.get()) time->text = engine::Device::LocalTimeText();
    _elapsedSinceLastTrain += engine::Time::deltaTime();
    if (engine::TextMesh* interval = intervalOtherLabel.get()) interval->text = IntervalText(_elapsedSinceLastTrain);
}

std::string SubwayDigitalClock::IntervalText(float seconds) {
    const long s = static_cast<long>(std::floor(seconds));
    char text[32];
    // Fractions are dropped first and minutes never roll over into hours: 125.9 gives "2:05" and
    // 3725 gives "62:05".
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

}  // namespace SubwayMode
