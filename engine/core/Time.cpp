/*
 * Reads and adjusts the clock of whichever runtime is current; during a fixed step, deltaTime and
 * time switch to the fixed values.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
TimeState& T() { return Runtime::Current().time(); }
}  // namespace

float Time::deltaTime() {
    const TimeState& t = T();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float v) {
    // Zero, negative and NaN steps fail the test and leave the old step in place.
    if (v > 0) T().fixedDeltaTime = v;
}
float Time::time() {
    const TimeState& t = T();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float v) {
    // Zero is accepted here, unlike for the fixed step; a negative scale is ignored.
    if (v >= 0) T().timeScale = v;
}
int Time::frameCount() { return T().frameCount; }

}  // namespace engine
