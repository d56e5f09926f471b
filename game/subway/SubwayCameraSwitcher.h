#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace SubwayMode {

class SubwayPhysicalFpc;
class SubwayTrainController;

// The ring of subway cameras on the train's root: the camera button steps through it, skipping
// the walker's own view while the walker rides a moving train.
class SubwayCameraSwitcher : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> cameras;
    engine::Ref<engine::AudioSource> buttonSwitchSound;
    engine::Ref<SubwayPhysicalFpc> subwayPhysicalFpc;
    int physicalFpcIndex = 0;

    void Start() override;

    void SwitchCamera();
    void ForceCheckFpcSelection();
    // Null when the ring is empty.
    engine::Transform* GetActiveCameraTransform() const;
    void RespawnFpc(engine::Transform* newTransform);
    void SwitchCameraIndex();
    bool IsFpsInsideAndTrainIsMoving() const;

    int camIndex() const { return _camIndex; }

private:
    int Next(int index) const;
    void ActivateOnly(int index);

    engine::Ref<SubwayTrainController> _subwayTrainController;
    int _camIndex = 0;
};

}  // namespace SubwayMode
