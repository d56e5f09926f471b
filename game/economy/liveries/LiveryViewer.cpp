/*
 * Runs the livery preview: opening it hides the shop canvas, shows the stage and spawns the
 * prepared locomotive, and closing it reverses this. PrepareLocomotive must come before
 * LoadLivery, which spawns whatever was last prepared. While the stage is active, each frame feeds
 * the drag state and moves the camera from it.
 */
#include "game/economy/liveries/LiveryViewer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/train/sound/WheelSoundManager.h"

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
    // Set before the locomotive is spawned, because a LiveryLoader on it reads this number in
    // DefineIndex when it starts.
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
    // Removes the previous preview first, so loading another livery does not stack two locomotives
    // on the stage.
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
