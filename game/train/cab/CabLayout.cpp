#include "game/train/cab/CabLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/train/CarMoveManager.h"

namespace CabLayout {

namespace {
constexpr float kEyeBehindFront = 2.2f;
constexpr float kCabFloor = 1.3f;
constexpr float kDeskDepth = 0.5f;
constexpr float kDeskZ = 0.55f;
// Under the sight line from the lowest eye to the windscreen's lower edge: the desk hides
// nothing the windscreen shows.
constexpr float kDeskTop = 2.4f;
// The driver sits left of the middle (every catalogue eye is 0.5 to 0.9 units to the left).
constexpr float kDriverSide = -0.7f;
// The panel and the speed display stand one above the other in a narrow column at the driver's
// right, close behind the windscreen. The track ahead runs to the middle of the view, so the
// column keeps right of it from the leftmost eye, left of the driving buttons' column on the
// screen from the rightmost eye, and inside the view from every eye height between the lowest
// and the highest: that leaves room for a column this narrow and this tall, and no more.
constexpr float kColumnSide = -1.3f;
constexpr float kColumnZ = 0.2f;
constexpr float kColumnWidth = 0.26f;
constexpr float kPanelHeight = 0.4f;
constexpr float kPanelY = 2.92f;
constexpr float kSpeedTextHeight = 0.14f;
constexpr float kSpeedTextY = 3.21f;
}  // namespace

Placement ForCar(float width) {
    Placement p{};
    p.eyeBehindFront = kEyeBehindFront;
    const float side = std::max(kColumnSide, -(width * 0.5f - 0.25f));
    p.panelCentre = {side, kPanelY, kColumnZ};
    p.panelSize = {kColumnWidth, kPanelHeight};
    // Turned to face the driver's eye across the cab; 180 faces straight back down the car.
    p.panelYaw = std::atan2(side - kDriverSide, kColumnZ - kEyeBehindFront) * 57.2957795f;
    p.speedTextCentre = {side, kSpeedTextY, kColumnZ};
    p.speedTextSize = {kColumnWidth, kSpeedTextHeight};
    p.deskSize = {width - 0.6f, kDeskTop - kCabFloor, kDeskDepth};
    p.deskCentre = {0, (kDeskTop + kCabFloor) * 0.5f, kDeskZ};
    p.seatCentre = {kDriverSide, kCabFloor + 0.4f, kEyeBehindFront + 0.3f};
    // The tablet's screen stands on the desk under the column; the radio set at the desk's other
    // end, where its box is out of the way of the view ahead.
    p.tabletCentre = {side + 0.05f, kDeskTop + 0.11f, kDeskZ + 0.05f};
    p.radioCentre = {std::min(0.55f, width * 0.5f - 0.4f), kDeskTop + 0.06f, kDeskZ + 0.05f};
    return p;
}

bool EyeZ(const engine::GameObject* train, const engine::Transform* space, float& z) {
    if (!train || !space) return false;
    for (engine::Transform* child : train->transform()->children()) {
        const auto* car = child->GetComponent<CarMoveManager>();
        if (!car || !car->isLocomotive) continue;
        if (engine::Transform* cab = child->Find("Cab"))
            if (engine::Transform* eye = cab->Find(kEyeMarker)) {
                z = space->InverseTransformPoint(eye->position()).z;
                return true;
            }
        const auto* box = child->GetComponent<engine::BoxCollider>();
        if (!box) return false;
        const float front = box->center().z - box->size().z * 0.5f;
        const engine::Vector3 eye = child->TransformPoint({0, 0, front + kEyeBehindFront});
        z = space->InverseTransformPoint(eye).z;
        return true;
    }
    return false;
}

}  // namespace CabLayout
