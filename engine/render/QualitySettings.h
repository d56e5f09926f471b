#pragma once

namespace engine {

// The current runtime's quality levels the desktop renderer applies.
class QualitySettings {
public:
    // Multisample count: 0 (off), 2, 4 or 8; any other value is refused with a warning.
    static int antiAliasing();
    static void SetAntiAliasing(int samples);
    // Vertical blanks to wait per frame: 0 (off, the frame-rate target rules), 1..4.
    static int vSyncCount();
    static void SetVSyncCount(int count);
    // How far from the camera shadows are drawn, in metres (never negative).
    static float shadowDistance();
    static void SetShadowDistance(float metres);

private:
    int _antiAliasing = 0;
    int _vSyncCount = 0;
    float _shadowDistance = 150;
};

}  // namespace engine
