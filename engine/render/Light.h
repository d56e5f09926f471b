#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
// The shadow map's resolution: one of the four steps, or whatever the quality settings say.
enum class LightShadowResolution { FromQualitySettings = -1, Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

// A light source; it shines along its transform's forward axis. Its enabled flag is the component's.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;     // point and spot
    float spotAngle = 30;  // spot, degrees
    LightShadows shadows = LightShadows::None;

    Light();

    LightShadowResolution shadowResolution() const { return _shadowResolution; }
    void SetShadowResolution(LightShadowResolution r);
    // Step 0..3 as stored settings count them; other values are refused with a warning.
    void SetShadowResolutionStep(int step);

private:
    LightShadowResolution _shadowResolution = LightShadowResolution::FromQualitySettings;
};

}  // namespace engine
