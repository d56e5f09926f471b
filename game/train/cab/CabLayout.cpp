#include "game/train/cab/CabLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/train/CarMoveManager.h"

namespace CabLayout {

namespace {
// Far enough ahead that a panel 0.6 high stays inside a 60-degree view from every eye height.
constexpr float kPanelAhead = 1.7f;
constexpr float kEyeBehindFront = 2.2f;
constexpr float kPanelHeight = 0.6f;
constexpr float kPanelWidth = 1.2f;
constexpr float kDeskDepth = 0.5f;
constexpr float kCabFloor = 1.3f;
// The driver sits left of the middle (every catalogue eye is 0.5 to 0.9 units to the left): the
// panel stands before the driver, clear of the screen's pedals at either side.
constexpr float kDriverSide = -0.7f;
}  // namespace

Placement ForCar(float width) {
    Placement p{};
    p.eyeBehindFront = kEyeBehindFront;
    const float panelZ = kEyeBehindFront - kPanelAhead;
    // Low in the windscreen's view, so the track ahead shows over it, yet seen from the highest eye.
    const float panelY = 2.9f;
    const float deskTop = panelY - kPanelHeight * 0.5f;
    p.panelCentre = {kDriverSide, panelY, panelZ};
    p.panelYaw = 180;
    p.deskSize = {width - 0.6f, deskTop - kCabFloor, kDeskDepth};
    p.deskCentre = {0, (deskTop + kCabFloor) * 0.5f, panelZ + 0.05f};
    p.seatCentre = {kDriverSide, kCabFloor + 0.4f, kEyeBehindFront + 0.3f};
    // The radio set and the tablet's screen stand on the desk beside the panel, where they hide
    // none of its buttons.
    const float besidePanel = kDriverSide + kPanelWidth * 0.5f;
    p.tabletCentre = {besidePanel + 0.25f, deskTop + 0.1f, panelZ + 0.05f};
    p.radioCentre = {std::min(besidePanel + 0.75f, width * 0.5f - 0.4f), deskTop + 0.06f, panelZ + 0.05f};
    p.speedTextCentre = {kDriverSide, panelY + kPanelHeight * 0.5f + 0.15f, panelZ};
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
