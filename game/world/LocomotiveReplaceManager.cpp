/*
 * Runs the swap as a state machine driven by a routine, the panel's handlers and the update steps.
 * UpdateConfigs must first have stored the train, its locomotive and its carriages, or a press
 * does nothing. Replace then moves the state from Idle through DrivingOut and Choosing to
 * BackingUp and ends there; Finish returns it to Idle. In between, SetNewLocomotive and OnSubmit
 * act only while Choosing, ReturnToTheStart and Finish only while BackingUp. Contact found by
 * ImpactMonitor arrives through OnImpact, and HoldAtContact keeps the controller from going
 * further.
 */
#include "game/world/LocomotiveReplaceManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/data/CatalogueRules.h"
#include "game/data/SO/TrainsDB.h"
#include "game/interface/cameras/DefaultCamerasManager.h"
#include "game/train/CarMoveManager.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/doors/AdvancedCarriageSettings.h"
#include "game/train/doors/DoorCanvasManager.h"
#include "game/world/ImpactMonitor.h"
#include "game/world/LocationsLoadManager.h"
#include "game/world/StationStopMonitor.h"
#include "game/world/scenery/LightEnabledReceiver.h"
#include "game/world/scenery/SpriteLightReceiver.h"

using engine::GameObject;
using engine::Transform;

namespace {
void Show(const engine::Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void LocomotiveReplaceManager::Start() {
    trainController = engine::FindObjectOfType<DefaultTrainController>();
    stationStopMonitor = engine::FindObjectOfType<StationStopMonitor>();
    camerasManager = engine::FindObjectOfType<DefaultCamerasManager>();
    locationsLoadManager = engine::FindObjectOfType<LocationsLoadManager>();
    if (trainData) _locs = trainData->RedactorLocomotives;
    if (activator) activator->onClick.AddListener([this] { OnActivatorClicked(); }, this);
}

void LocomotiveReplaceManager::Update() {
    if (!activator || !activator->gameObject()->activeInHierarchy()) return;
    // Without a stop monitor the button stays visible but cannot be pressed.
    activator->SetInteractable(_state == SwapState::Idle && IsRedactorAvailable() && stationStopMonitor &&
                               stationStopMonitor->IsProperToStop());
}

bool LocomotiveReplaceManager::IsRedactorAvailable() const {
    // With no stored distance the value is 0, so the swap stays locked for any unlock distance
    // above that.
    return trainData && engine::KeyValueStore::Current().GetInt("km", 0) >= SO::EditorUnlockKm(*trainData);
}

GameObject* LocomotiveReplaceManager::GetTrain() const { return trainController ? trainController->GetTrain() : nullptr; }

// Looks at direct children only, so carriages detached for a swap are not found here; the swap
// works from the handles saved by UpdateConfigs.
std::vector<Transform*> LocomotiveReplaceManager::GetCarriagesFromTrain(GameObject* train) {
    std::vector<Transform*> out;
    if (!train) return out;
    for (Transform* child : train->transform()->children()) {
        auto* car = child->gameObject()->GetComponent<CarMoveManager>();
        if (car && !car->isLocomotive) out.push_back(child);
    }
    return out;
}

Transform* LocomotiveReplaceManager::GetLocomotiveFromTrain(GameObject* train) {
    if (!train) return nullptr;
    for (Transform* child : train->transform()->children()) {
        auto* car = child->gameObject()->GetComponent<CarMoveManager>();
        if (car && car->isLocomotive) return child;
    }
    return nullptr;
}

std::vector<GameObject*> LocomotiveReplaceManager::GetLightsInObject(Transform* target) {
    std::vector<GameObject*> out;
    if (!target) return out;
    for (Transform* child : target->children()) {
        GameObject* go = child->gameObject();
        if (go->GetComponent<LightEnabledReceiver>() || go->GetComponent<SpriteLightReceiver>()) out.push_back(go);
    }
    return out;
}

// Fills in only what is still unset, so repeated calls are harmless to a swap under way. Carriages
// are collected once per manager, even if the train had none, while the locomotive is looked up
// again whenever its handle is empty.
void LocomotiveReplaceManager::UpdateConfigs() {
    if (!_thisTrain) _thisTrain = GetTrain() ? GetTrain() : customTrain.get();
    if (!_carriagesTaken && _thisTrain) {
        for (Transform* t : GetCarriagesFromTrain(_thisTrain.get())) _theseCarriages.emplace_back(t);
        _carriagesTaken = true;
    }
    if (!_thisLocomotive) _thisLocomotive = GetLocomotiveFromTrain(_thisTrain.get());
    if (activator) activator->gameObject()->SetActive(GetLocomotiveFromTrain(_thisTrain.get()) != nullptr);
}

void LocomotiveReplaceManager::OnActivatorClicked() {
    // The button's state is refreshed once a frame; a press must never start a second swap.
    if (_state != SwapState::Idle || !_thisTrain || !_thisLocomotive || !trainController) return;
    StartRoutine(Replace());
}

engine::Routine LocomotiveReplaceManager::Replace() {
    auto* box = _thisTrain->GetComponent<engine::BoxCollider>();
    if (!box) {
        engine::Log::Warning("Locomotive swap: the train object has no box collider");
        co_return;
    }
    // Driving out lowers z. From z 100 with replaceDist 40 the target is 60: a far bound of 50
    // lets the swap begin, one of 60 or more refuses it. The check precedes every change, so a
    // refusal leaves nothing to undo.
    const float targetZ = _thisTrain->transform()->position().z - replaceDist;
    // The treadmill sets the locomotive back at the far bound and would leave the carriages,
    // which no longer ride with it, a chunk away.
    if (locationsLoadManager && targetZ <= locationsLoadManager->maxZPos) {
        engine::Log::Warning("Locomotive swap refused: driving out to z " + std::to_string(targetZ) +
                             " would pass the far bound of the chunk");
        co_return;
    }
    _state = SwapState::DrivingOut;
    if (hitchSound) hitchSound->Play();
    const engine::Vector3 size = box->size();
    box->SetSize({size.x, size.y, size.z + 1000});
    // Once detached, the carriages stop following the train's transform, and only what is still
    // under it drives out.
    for (const auto& carriage : _theseCarriages)
        if (carriage) carriage->SetParent(nullptr, true);
    engine::KeyValueStore::Current().SetInt("trafficLightsEnabled", 1);

    while (_thisTrain && _thisTrain->transform()->position().z > targetZ) co_await engine::NextFrame();
    if (!_thisTrain || !trainController) {
        _state = SwapState::Idle;
        co_return;
    }

    trainController->speed = 0;
    if (camerasManager) camerasManager->SwitchCameraToMain();
    // At most one door control is hidden, the settings panel before the button. Its handle is kept
    // so that Finish can show it again.
    GameObject* doorControl = nullptr;
    if (auto* panel = engine::FindObjectOfType<AdvancedCarriageSettings>()) doorControl = panel->gameObject();
    else if (auto* button = engine::FindObjectOfType<DoorCanvasManager>()) doorControl = button->gameObject();
    if (doorControl) {
        doorControl->SetActive(false);
        _temporarilyHiddenUI = doorControl;
    }
    Show(replacePanel, true);
    // Both controls are released in code before their canvas is hidden, since a finger still on
    // them may not deliver its own release afterwards.
    trainController->EnginePointerUp();
    trainController->BrakesPointerUp();
    Show(controlCanv, false);
    _state = SwapState::Choosing;
    // A true value left from the previous swap would end the choice at once.
    _submitted = false;

    // Another panel closing (the inventory's Back) shows the driving controls too; the choice
    // stays on screen until its confirm.
    while (!_submitted) {
        Show(controlCanv, false);
        co_await engine::NextFrame();
    }

    // OnSubmit only raises the flag; the direction change and the contact parts follow when the
    // routine next resumes. They go on the locomotive last chosen, as earlier choices have been
    // destroyed.
    _state = SwapState::BackingUp;
    if (trainController) trainController->SetNewMovementDirection(true);
    if (_thisLocomotive) {
        GameObject* loco = _thisLocomotive->gameObject();
        loco->AddComponent<ImpactMonitor>();
        auto* body = loco->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // Kinematic, so the body rides with the train it belongs to instead of being simulated.
        body->SetIsKinematic(true);
    }
}

void LocomotiveReplaceManager::SetNewLocomotive(int index) {
    if (_state != SwapState::Choosing || !_thisTrain) return;
    // With three entries, 0 to 2 are accepted if their template is set; -1 or 3 is logged and the
    // present locomotive stays.
    if (index < 0 || static_cast<size_t>(index) >= _locs.size() || !_locs[static_cast<size_t>(index)]) {
        engine::Log::Error("Locomotive swap: no locomotive at index " + std::to_string(index));
        return;
    }
    // May run several times during one choice: each call replaces the locomotive placed by the one
    // before.
    if (_thisLocomotive) engine::Destroy(_thisLocomotive->gameObject());
    GameObject* loco = engine::Instantiate(*_locs[static_cast<size_t>(index)], _thisTrain->transform());
    _thisLocomotive = loco->transform();
    if (trainController) trainController->UpdateTrainHolder(index);
}

void LocomotiveReplaceManager::OnSubmit() {
    if (_state != SwapState::Choosing) return;
    _submitted = true;
    Show(replaceBoard, false);
    Show(hitchControls, true);
    Show(controlCanv, true);
    // The retry puts the controller back here; the train object rides at its origin.
    if (trainController) _initPos = trainController->transform()->position();
    // The lamps stay dark while backing up, and this list tells Finish which to light again.
    _locLights.clear();
    for (GameObject* lamp : GetLightsInObject(_thisLocomotive.get())) {
        lamp->SetActive(false);
        _locLights.emplace_back(lamp);
    }
}

void LocomotiveReplaceManager::OnImpact() {
    if (trainController) trainController->speed = 0;
    if (crashSound) crashSound->Play();
    // Only the first contact sets the limit. If it began at z 20 and a second car enters at 20.3,
    // the limit remains 20.
    if (_state == SwapState::BackingUp && trainController && !_holdingAtContact) {
        _holdingAtContact = true;
        _contactZ = trainController->transform()->position().z;
    }
}

// Holding in both steps takes back movement made between them.
void LocomotiveReplaceManager::FixedUpdate() { HoldAtContact(); }
void LocomotiveReplaceManager::LateUpdate() { HoldAtContact(); }

void LocomotiveReplaceManager::HoldAtContact() {
    if (!_holdingAtContact) return;
    auto* monitor = _thisLocomotive ? _thisLocomotive->GetComponent<ImpactMonitor>() : nullptr;
    // The hold ends by itself once no car overlaps, for instance after ReturnToTheStart, and the
    // next impact records a new limit.
    if (_state != SwapState::BackingUp || !trainController || !monitor || !monitor->Touching()) {
        _holdingAtContact = false;
        return;
    }
    // The back-up runs toward +z: whatever the throttle does, the locomotive gets no closer.
    trainController->speed = 0;
    engine::Transform* t = trainController->transform();
    const engine::Vector3 p = t->position();
    // With the limit at 20, a position of 20.5 is set back to 20 while 19 is left alone.
    if (p.z > _contactZ) t->SetPosition({p.x, p.y, _contactZ});
}

// The state stays BackingUp, so the approach can be repeated as often as needed before Finish.
void LocomotiveReplaceManager::ReturnToTheStart() {
    if (_state != SwapState::BackingUp || !trainController) return;
    trainController->transform()->SetPosition(_initPos);
    trainController->speed = 0;
}

void LocomotiveReplaceManager::Finish() {
    if (_state != SwapState::BackingUp) return;
    _holdingAtContact = false;
    Show(hitchControls, false);
    Show(replaceBoard, true);
    Show(replacePanel, false);
    if (_temporarilyHiddenUI) {
        _temporarilyHiddenUI->SetActive(true);
        _temporarilyHiddenUI = nullptr;
    }
    if (trainController) {
        trainController->speed = 0;
        trainController->SetNewMovementDirection(false);
    }
    if (hitchSound) hitchSound->Play();
    // Takes back the same carriages that Replace detached, skipping those destroyed since.
    for (const auto& carriage : _theseCarriages)
        if (carriage && _thisTrain) carriage->SetParent(_thisTrain->transform(), true);
    for (const auto& lamp : _locLights)
        if (lamp) lamp->SetActive(true);
    _locLights.clear();
    if (_thisLocomotive) {
        GameObject* loco = _thisLocomotive->gameObject();
        // Without its monitor the locomotive no longer reports contacts, so OnImpact cannot stop
        // the train in later driving.
        if (auto* monitor = loco->GetComponent<ImpactMonitor>()) engine::Destroy(monitor);
        if (auto* body = loco->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
    }
    _state = SwapState::Idle;
}
