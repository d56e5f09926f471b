#pragma once
#include <cstdint>

namespace engine {

// One runtime's clock. The frame loop advances it; components read it through Time.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtimeSinceStartup = 0;
    int frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

// Static view of the current runtime's clock, as components expect it. Inside FixedUpdate
// deltaTime is the fixed step.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float v);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float v);
    static int frameCount();
};

}  // namespace engine
