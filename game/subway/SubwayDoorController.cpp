/*
 * Slides a carriage's door leaves when the central controller announces a new state. Start
 * registers the carriage and records the closed positions from which Slide derives its end points.
 * OnUpdateDoorsStatus compares the wanted state with the last one reached and starts a routine for
 * each side that differs and isn't already moving.
 */
#include "game/subway/SubwayDoorController.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/subway/SubwayCentralDoorController.h"

using engine::Vector3;

namespace SubwayMode {

namespace {
Vector3 LocalPos(const engine::Ref<engine::GameObject>& leaf) {
    engine::GameObject* go = leaf.get();
    // A missing leaf reads as the zero vector and SetLocalPos ignores it, so the other leaves
    // still slide.
    return go ? go->transform()->localPosition() : Vector3();
}
void SetLocalPos(const engine::Ref<engine::GameObject>& leaf, Vector3 p) {
    if (engine::GameObject* go = leaf.get()) go->transform()->SetLocalPosition(p);
}
}  // namespace

void SubwayDoorController::Start() {
    _subwayCentralDoorController = GetComponentInParent<SubwayCentralDoorController>(true);
    if (SubwayCentralDoorController* central = _subwayCentralDoorController.get()) central->RegisterDoor(this);
    // The leaves must stand closed at this moment, since whatever position they have is taken as
    // closed.
    _lfClosedPos = LocalPos(leftFrontDoor);
    _lbClosedPos = LocalPos(leftBackDoor);
    _rfClosedPos = LocalPos(rightFrontDoor);
    _rbClosedPos = LocalPos(rightBackDoor);
}

void SubwayDoorController::OnDestroy() {
    if (SubwayCentralDoorController* central = _subwayCentralDoorController.get()) central->UnregisterDoor(this);
}

void SubwayDoorController::OnUpdateDoorsStatus(bool isLeftOpen, bool isRightOpen) {
    if (isLeftOpen == _isLeftOpen && isRightOpen == _isRightOpen) return;
    // Sound is requested from the central controller, which owns the one audio source for the
    // train's doors.
    if (SubwayCentralDoorController* central = _subwayCentralDoorController.get()) central->PlayDoorsAudio();
    if (isLeftOpen != _isLeftOpen && !_isLeftDoorProcessing) StartRoutine(Slide(Side::Left, isLeftOpen));
    if (isRightOpen != _isRightOpen && !_isRightDoorProcessing) StartRoutine(Slide(Side::Right, isRightOpen));
}

engine::Routine SubwayDoorController::Slide(Side side, bool open) {
    const bool left = side == Side::Left;
    bool& processing = left ? _isLeftDoorProcessing : _isRightDoorProcessing;
    const engine::Ref<engine::GameObject>& front = left ? leftFrontDoor : rightFrontDoor;
    const engine::Ref<engine::GameObject>& back = left ? leftBackDoor : rightBackDoor;
    const Vector3 frontClosed = left ? _lfClosedPos : _rfClosedPos;
    const Vector3 backClosed = left ? _lbClosedPos : _rbClosedPos;
    processing = true;
    const Vector3 frontStart = LocalPos(front), backStart = LocalPos(back);
    // The leaves part in opposite directions along local x: with openDistance 0.6, a front leaf
    // closed at 1 ends at 1.6 and a back leaf closed at -1 ends at -1.6.
    const Vector3 frontEnd = open ? frontClosed + Vector3(openDistance, 0, 0) : frontClosed;
    const Vector3 backEnd = open ? backClosed - Vector3(openDistance, 0, 0) : backClosed;
    float elapsed = 0;
    while (elapsed < openTimeSeconds) {
        elapsed += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(elapsed / openTimeSeconds);
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
        // exactly half.
        const float s = 3 * t * t - 2 * t * t * t;
        SetLocalPos(front, frontStart + (frontEnd - frontStart) * s);
        SetLocalPos(back, backStart + (backEnd - backStart) * s);
        co_await engine::NextFrame();
    }
    // The reached state changes only here, so during the slide the side still reports its old one.
    processing = false;
    (left ? _isLeftOpen : _isRightOpen) = open;
}

}  // namespace SubwayMode
