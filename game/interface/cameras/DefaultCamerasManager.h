#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DefaultTrainController;

// The free-drive camera set: the outside camera, the cab camera, the two side views and the
// walker, exactly one of them active. It tells level-of-detail switchers when the view changes
// between the cameras that follow the train and the free ones.
class DefaultCamerasManager : public engine::Component {
public:
    class ICameraMonitorListener {
    public:
        virtual ~ICameraMonitorListener() = default;
        // True while the outside or the cab camera is active.
        virtual void OnCabinCameraChanged(bool inCabin) = 0;
    };

    float dist = 0;
    engine::Ref<engine::GameObject> outsideCabin;
    engine::Ref<engine::GameObject> insideCabin;
    engine::Ref<engine::GameObject> leftView;
    engine::Ref<engine::GameObject> rightView;
    engine::Ref<engine::GameObject> noclip;
    engine::Ref<DefaultTrainController> trainController;

    // Listeners register from their own Start and expect the set to be in place by then.
    int ExecutionOrder() const override { return -50; }

    void Start() override;
    void Update() override;

    // Registers (no duplicate test) and returns the current follow/free state; a missing
    // listener gets false.
    bool Init(ICameraMonitorListener* newListener);
    void RemoveListener(ICameraMonitorListener* listener);
    bool FarThanLodDist(const engine::Transform* target) const;
    bool IsPlayerInsideTheTrain() const;
    void SwitchActiveCamera();
    void SwitchCameraToNoclip();
    void SwitchCameraToMain();
    void DisableAllCameras();
    void SetUpInitialConfiguration();
    void SendInterface(bool inCabin);

    int selectedCamera() const { return _selectedCamera; }

private:
    bool FollowCameraActive() const;

    engine::ListenerList<ICameraMonitorListener> _listeners;
    bool _inCabin = true;
    int _selectedCamera = 0;
    std::array<engine::Ref<engine::GameObject>, 5> _allCameras;
};
