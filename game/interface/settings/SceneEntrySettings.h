#pragma once
#include "engine/core/Component.h"

namespace UISettingsWindow {

// The stored settings that hold for the whole game rather than for one scene's objects: sound,
// frame cap, anti-aliasing and the sun's shadow quality. Every scene carries one, so a choice
// made anywhere holds from the first frame of every scene, also after a restart.
class SceneEntrySettings : public engine::Component {
public:
    // Before the scenes' own appliers, which may refine what it set.
    int ExecutionOrder() const override { return -200; }

    void Start() override;
};

}  // namespace UISettingsWindow
