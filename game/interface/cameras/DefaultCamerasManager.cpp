/*
 * Switches between five camera objects by turning all of them off and then one on. Update polls
 * the active flags instead of being told by the switching methods, so listeners hear of a change
 * on the next Update, and several switches in between give at most one call. Start has to fill
 * _allCameras first, because the switching and disabling methods work through that array.
 */
#include "game/interface/cameras/DefaultCamerasManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/interface/walker/DefaultFpc.h"
#include "game/train/DefaultTrainController.h"
#include "game/train/cab/CabLayout.h"

namespace {
bool IsActive(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

}  // namespace

void DefaultCamerasManager::Start() {
    // The order here is the cycling order, and other methods rely on it: index 0 is the outside
    // view and index 1 the cab.
    _allCameras = {outsideCabin, insideCabin, leftView, rightView, noclip};
    trainController = engine::Ref<DefaultTrainController>(engine::FindObjectOfType<DefaultTrainController>());
    SetUpInitialConfiguration();
}

void DefaultCamerasManager::Update() {
    bool state = FollowCameraActive();
    if (state == _inCabin) return;
    _inCabin = state;
    SendInterface(state);
}

// The returned state lets a new listener set itself up at once, since it is otherwise called only
// when the state changes.
bool DefaultCamerasManager::Init(ICameraMonitorListener* newListener) {
    if (!newListener) return false;
    _listeners.Add(newListener);
    return FollowCameraActive();
}

void DefaultCamerasManager::RemoveListener(ICameraMonitorListener* listener) { _listeners.Remove(listener); }

bool DefaultCamerasManager::FarThanLodDist(const engine::Transform* target) const {
    const engine::GameObject* reference = nullptr;
    for (const auto* candidate : {&noclip, &leftView, &rightView})
        if (IsActive(*candidate)) {
            reference = candidate->get();
            break;
        }
    // The train-following views show the simple models: everything counts as far.
    if (!reference || !target) return true;
    // The comparison is strict, so a target exactly dist away still counts as near.
    return engine::Vector3::Distance(target->position(), reference->transform()->position()) > dist;
}

bool DefaultCamerasManager::IsPlayerInsideTheTrain() const {
    if (IsActive(noclip))
        if (auto* fpc = noclip->GetComponent<DefaultFpc>(); fpc && fpc->inTrain) return true;
    return IsActive(insideCabin);
}

void DefaultCamerasManager::SwitchActiveCamera() {
    _selectedCamera += 1;
    // From noclip at index 4 the step gives 5, which wraps to 0, the outside view.
    if (_selectedCamera == static_cast<int>(_allCameras.size())) _selectedCamera = 0;
    DisableAllCameras();
    auto& selected = _allCameras[static_cast<size_t>(_selectedCamera)];
    if (!selected) return;
    selected->SetActive(true);
    // Index 1 is the cab camera, moved to the current driving position each time it is selected.
    if (_selectedCamera == 1 && trainController) {
        engine::Transform* cab = selected->transform();
        engine::Vector3 p = cab->localPosition();
        // The eye's distance behind the front follows the driving car, so the desk is in front
        // of it on a short car as on a long one; without a driving car the scene's z stays.
        if (engine::Transform* space = cab->parent())
            CabLayout::EyeZ(trainController->GetTrain(), space, p.z);
        cab->SetLocalPosition({trainController->GetActualCabinPosX(), trainController->GetActualCabinPosY(), p.z});
    }
}

void DefaultCamerasManager::SwitchCameraToNoclip() {
    DisableAllCameras();
    if (noclip) noclip->SetActive(true);
    // With -1, the next SwitchActiveCamera steps to 0 and shows the outside view.
    _selectedCamera = -1;
}

void DefaultCamerasManager::SwitchCameraToMain() {
    DisableAllCameras();
    if (outsideCabin) outsideCabin->SetActive(true);
    _selectedCamera = 0;
}

void DefaultCamerasManager::DisableAllCameras() {
    for (auto& cam : _allCameras)
        if (cam) cam->SetActive(false);
}

void DefaultCamerasManager::SetUpInitialConfiguration() {
    DisableAllCameras();
    if (outsideCabin) outsideCabin->SetActive(true);
}

void DefaultCamerasManager::SendInterface(bool inCabin) {
    _listeners.ForEachReversed([inCabin](ICameraMonitorListener& l) { l.OnCabinCameraChanged(inCabin); });
    _listeners.Prune();
}

bool DefaultCamerasManager::FollowCameraActive() const { return IsActive(outsideCabin) || IsActive(insideCabin); }
