#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/subway/ISwitchDoorListener.h"

namespace SubwayMode {

class SubwayCentralDoorController;

// One carriage's four door leaves: each side's two leaves part and close smoothly over
// openTimeSeconds. A side that is sliding ignores new wanted states until it has arrived.
class SubwayDoorController : public engine::Component, public ISwitchDoorListener {
public:
    float openDistance = 0;
    float openTimeSeconds = 0;
    engine::Ref<engine::GameObject> leftFrontDoor;
    engine::Ref<engine::GameObject> leftBackDoor;
    engine::Ref<engine::GameObject> rightFrontDoor;
    engine::Ref<engine::GameObject> rightBackDoor;

    void Start() override;
    void OnDestroy() override;
    void OnUpdateDoorsStatus(bool isLeftOpen, bool isRightOpen) override;

    bool isLeftOpen() const { return _isLeftOpen; }
    bool isRightOpen() const { return _isRightOpen; }
    bool isLeftDoorProcessing() const { return _isLeftDoorProcessing; }
    bool isRightDoorProcessing() const { return _isRightDoorProcessing; }

private:
    enum class Side { Left, Right };
    engine::Routine Slide(Side side, bool open);

    bool _isLeftOpen = false;
    bool _isRightOpen = false;
    bool _isLeftDoorProcessing = false;
    bool _isRightDoorProcessing = false;
    engine::Ref<SubwayCentralDoorController> _subwayCentralDoorController;
    engine::Vector3 _lfClosedPos, _lbClosedPos, _rfClosedPos, _rbClosedPos;
};

}  // namespace SubwayMode
