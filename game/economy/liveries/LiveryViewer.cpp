#include "game/economy/liveries/LiveryViewer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/train/CarMoveManager.h"
#include "game/train/doors/animators/ComplexSlideDoorReceiver.h"
#include "game/train/lights/FrontLightsManager.h"
#include "game/train/sound/WheelSoundManager.h"

namespace {
using engine::Vector3;

// Where the whole of what is drawn under root lies, in world space; false when nothing is.
bool DrawnBounds(engine::GameObject* root, Vector3& lo, Vector3& hi) {
    bool any = false;
    for (auto* r : root->GetComponentsInChildren<engine::Renderer>()) {
        Vector3 a = r->mesh ? r->mesh->boundsMin() : r->boxSize * -0.5f;
        Vector3 b = r->mesh ? r->mesh->boundsMax() : r->boxSize * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
            const Vector3 p = r->transform()->TransformPoint(local);
            lo = any ? Vector3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)) : p;
            hi = any ? Vector3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)) : p;
            any = true;
        }
    }
    return any;
}
}  // namespace

void LiveryViewer::Awake() {
    _drag.minTarget = minVirtualPos;
    _drag.maxTarget = maxVirtualPos;
}

void LiveryViewer::PrepareLocomotive(const engine::Template* locomotive) { _selectedLocomotive = locomotive; }

void LiveryViewer::PlaceCamera() {
    // Scales the drag position down and flips its sign: -800 puts the camera at z = 80, and 200 at
    // z = -20.
    if (auto* cam = cameraTransform.get()) cam->SetLocalPosition({0, 0, _drag.current * -0.1f});
}

void LiveryViewer::LoadLivery(int index) {
    viewIndex = index;
    if (auto* c = shopCanvas.get()) c->SetEnabled(false);
    if (auto* holder = liveryLoader.get()) holder->SetActive(true);
    _drag.Reset();
    PlaceCamera();
    if (!_selectedLocomotive) {
        // An empty stage with a way back beats a preview that cannot open.
        engine::Log::Warning("LiveryViewer: no locomotive chosen to preview");
        return;
    }
    if (auto* old = _loadedLocomotive.get()) engine::Destroy(old);
    auto* loco = engine::Instantiate(*_selectedLocomotive, locomotiveLoader.get());
    _loadedLocomotive = engine::Ref<engine::GameObject>(loco);
    // The rolling sounds may sit on a car itself, whose object also carries the paint and its
    // livery loader: silence them without hiding the car.
    for (auto* wheels : loco->GetComponentsInChildren<WheelSoundManager>(true)) {
        wheels->SetEnabled(false);
        for (auto* source : wheels->GetComponents<engine::AudioSource>()) source->SetEnabled(false);
    }
    for (auto* canvas : loco->GetComponentsInChildren<engine::Canvas>(true)) canvas->gameObject()->SetActive(false);
    // Doors and lamps follow the driving scene's state, which a preview has none of: switched
    // off before they start, they neither look for it nor complain that it is missing.
    for (auto* doors : loco->GetComponentsInChildren<ComplexSlideDoorReceiver>(true)) doors->SetEnabled(false);
    for (auto* lamps : loco->GetComponentsInChildren<FrontLightsManager>(true)) lamps->SetEnabled(false);
    FrameLocomotive(loco);
}

void LiveryViewer::FrameLocomotive(engine::GameObject* loco) {
    engine::Transform* cam = cameraTransform.get();
    engine::Transform* rig = cam ? cam->parent() : nullptr;
    if (!rig) return;
    // A unit of several cars is framed by its powered car, which is what the livery is about;
    // the rest trails off behind it.
    engine::GameObject* subject = loco;
    for (auto* car : loco->GetComponentsInChildren<CarMoveManager>())
        if (car->isLocomotive) {
            subject = car->gameObject();
            break;
        }
    Vector3 lo, hi;
    if (!DrawnBounds(subject, lo, hi)) return;
    // From ahead of the cab (a train runs towards -z) and to its right, a little above: the
    // front and one whole side in view.
    const Vector3 back = Vector3(0.6f, 0.35f, -0.75f).normalized();
    const engine::Quaternion look = engine::Quaternion::LookRotation(back * -1.0f);
    const Vector3 right = look * Vector3::right(), up = look * Vector3::up(), forward = back * -1.0f;
    const auto* lens = cam->gameObject()->GetComponent<engine::Camera>();
    const float tanV = std::tan(0.5f * (lens ? lens->fieldOfView : 60.0f) * 3.14159265f / 180.0f);
    const float aspect = engine::Screen::height() > 0
                             ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                             : 16.0f / 9.0f;
    const float tanH = tanV * aspect;
    // Back off from the centre until every corner of the box lies inside the picture, with a
    // tenth to spare around it.
    const Vector3 centre = (lo + hi) * 0.5f;
    float distance = 1;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vector3 d = p - centre;
        const float depth = Vector3::Dot(d, forward);
        distance = std::max(distance, std::fabs(Vector3::Dot(d, right)) * 1.1f / tanH - depth);
        distance = std::max(distance, std::fabs(Vector3::Dot(d, up)) * 1.1f / tanV - depth);
    }
    rig->SetPositionAndRotation(centre + back * distance, look);
}

void LiveryViewer::CloseViewer() {
    if (auto* c = shopCanvas.get()) c->SetEnabled(true);
    if (auto* holder = liveryLoader.get()) holder->SetActive(false);
    _drag.Reset();
    PlaceCamera();
    if (auto* loco = _loadedLocomotive.get()) engine::Destroy(loco);
    _loadedLocomotive = {};
}

void LiveryViewer::Update() {
    auto* holder = liveryLoader.get();
    if (!holder || !holder->activeInHierarchy()) return;
    // Copied again each frame so that limits changed after Awake take effect.
    _drag.minTarget = minVirtualPos;
    _drag.maxTarget = maxVirtualPos;
    _drag.Update(engine::Time::deltaTime(), {swipeSensitivity, smoothingSpeed, inertiaFriction});
    PlaceCamera();
}
