/*
 * Declares stateless float helpers for clamping, interpolation, angles in degrees, smoothing and
 * rounding, with their constants. One SmoothDamp form takes the time step and the other reads it
 * from the engine's clock before calling the first.
 */
#pragma once
#include <limits>

namespace engine {

// The engine's scalar helpers, in 32-bit floats.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    // Multiply degrees by this to get radians: 180 * Deg2Rad is PI.
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The smallest positive float, far too small to serve as a general comparison tolerance;
    // Approximately scales its own.
    static constexpr float Epsilon = 1.401298e-45f;

    static float Clamp(float v, float lo, float hi);
    static int Clamp(int v, int lo, int hi);
    static float Clamp01(float v);
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    static float InverseLerp(float a, float b, float v);
    static float LerpAngle(float a, float b, float t);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float DeltaAngle(float current, float target);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    // currentVelocity is read and rewritten on each call, so the caller must keep one variable per
    // smoothed value between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    // Uses the current runtime's deltaTime.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity);
    static bool Approximately(float a, float b);
    // Zero counts as positive and gives 1, so the result is never 0.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float f);
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    // Display rounding: to nearest, halves to even (2.5 -> 2, 3.5 -> 4).
    static float Round(float f);
    // The integer forms need a finite value that fits in an int. For -1.5, FloorToInt gives -2 and
    // CeilToInt gives -1.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    static bool IsFinite(float f);
};

}  // namespace engine
