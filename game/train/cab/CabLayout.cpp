#include "game/train/cab/CabLayout.h"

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
constexpr float kDeskDepth = 0.5f;
constexpr float kCabFloor = 1.3f;
}  // namespace

Placement ForCar(float width) {
    Placement p{};
    p.eyeBehindFront = kEyeBehindFront;
    const float panelZ = kEyeBehindFront - kPanelAhead;
    // At the foot of the windscreen, as low as the highest eye still sees it.
    const float panelY = 2.85f;
    const float deskTop = panelY - kPanelHeight * 0.5f;
    p.panelCentre = {0, panelY, panelZ};
    p.deskSize = {width - 0.6f, deskTop - kCabFloor, kDeskDepth};
    p.deskCentre = {0, (deskTop + kCabFloor) * 0.5f, panelZ + 0.05f};
    p.seatCentre = {-0.6f, kCabFloor + 0.4f, kEyeBehindFront + 0.3f};
    p.radioCentre = {width * 0.5f - 0.6f, deskTop + 0.06f, panelZ + 0.05f};
    p.tabletCentre = {-(width * 0.5f - 0.6f), deskTop + 0.1f, panelZ + 0.05f};
    // Beside the panel on the driver's side.
    p.speedTextCentre = {-(300 * kPanelScale + 0.25f), panelY, panelZ};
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
