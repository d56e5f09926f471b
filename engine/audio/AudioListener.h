#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// The ears of the scene, on the camera's object. Its volume and pause are the current runtime's,
// shared by every listener, as the engine has them.
class AudioListener : public Component {
public:
    AudioListener();
    // Where the scene is heard from: the first listener on an active object. False when there is
    // none, and sounds placed in the world are then heard as if beside it.
    static bool HeardFrom(Vector3& position);

    // Master volume, 0..1.
    static float volume();
    static void SetVolume(float v);
    // While paused, no source advances and the audio clock stands still.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
