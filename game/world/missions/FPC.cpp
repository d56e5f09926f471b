/*
 * Turns the joystick into a body velocity and finger drags into two stored angles, then writes
 * both rotations, once per frame. The velocity uses the axes from before this frame's turn, so a
 * drag steers the walk from the next frame on. With no joystick the walking part is skipped and
 * every moving finger turns the view.
 */
#include "game/world/missions/FPC.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using engine::Vector3;

void FPC::Update() {
    auto* stick = j.get();
    if (stick) {
        if (auto* body = GetComponent<engine::Rigidbody>()) {
            engine::Transform* t = transform();
            float v = stick->Vertical();
            float h = stick->Horizontal();
            Vector3 forward = t->forward() * v * speed;
            Vector3 right = t->right() * h * speed;
            // SetVelocity replaces the whole vector, so the present vertical speed is put back in;
            // without it a fall would be cancelled every frame.
            Vector3 up = t->up() * body->velocity().y;
            body->SetVelocity(forward + right + up);
        }
    }
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.phase != engine::TouchPhase::Moved || OnJoystick(touch)) continue;
        rotx -= touch.deltaPosition.y * speedrot;
        roty += touch.deltaPosition.x * speedrot;
    }
    // Rewritten from the stored angle each frame, so a turn made elsewhere is lost unless it goes
    // through roty.
    transform()->SetRotation(engine::Quaternion::Euler(0, roty, 0));
    if (auto* cam = camera.get()) cam->transform()->SetLocalRotation(engine::Quaternion::Euler(rotx, 0, 0));
}

bool FPC::OnJoystick(const engine::Touch& touch) const {
    auto* stick = j.get();
    if (!stick) return false;
    auto* rect = stick->GetComponent<engine::RectTransform>();
    auto* canvas = stick->GetComponentInParent<engine::Canvas>();
    float width = rect ? rect->rect().width : 0.0f;
    float scale = 1;
    const engine::ScreenCamera* cam = nullptr;
    if (canvas) {
        engine::Canvas* root = canvas->rootCanvas();
        if (!root) root = canvas;
        scale = root->scaleFactor;
        cam = root->eventCamera();
    }
    engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(cam, stick->transform()->position());
    // Width 100 at canvas scale 1.5 gives a radius of 300 around the stick's screen point.
    return (touch.position - at).magnitude() <= 2 * width * scale;
}
