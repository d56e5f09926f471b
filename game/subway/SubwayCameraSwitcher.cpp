/*
 * Keeps one index into the camera list and shows that camera by activating its object after
 * deactivating the others. The button path picks the next index, may step past the walker's view,
 * then activates and clicks. The train controller is looked up on the same object in Start, and
 * without it the walker's view is not skipped.
 */
#include "game/subway/SubwayCameraSwitcher.h"

#include "engine/physics/Rigidbody.h"
#include "game/subway/SubwayPhysicalFpc.h"
#include "game/subway/SubwayTrainController.h"

namespace SubwayMode {

void SubwayCameraSwitcher::Start() {
    _subwayTrainController = GetComponent<SubwayTrainController>();
    _camIndex = 0;
    ActivateOnly(0);
}

int SubwayCameraSwitcher::Next(int index) const {
    const int n = static_cast<int>(cameras.size());
    if (n == 0) return 0;
    // Wraps to the first camera after the last, and also from an index below -1.
    return index + 1 >= n || index + 1 < 0 ? 0 : index + 1;
}

void SubwayCameraSwitcher::ActivateOnly(int index) {
    for (const auto& c : cameras)
        if (engine::GameObject* go = c.get()) go->SetActive(false);
    // An index out of range leaves all the listed cameras off.
    if (index < 0 || index >= static_cast<int>(cameras.size())) return;
    if (engine::GameObject* go = cameras[static_cast<size_t>(index)].get()) go->SetActive(true);
}

void SubwayCameraSwitcher::SwitchCamera() {
    _camIndex = Next(_camIndex);
    // With three cameras and the walker's view at 1, a press at 0 lands on 2 while the walker
    // rides a moving train.
    if (_camIndex == physicalFpcIndex && IsFpsInsideAndTrainIsMoving()) _camIndex = Next(_camIndex);
    ActivateOnly(_camIndex);
    if (engine::AudioSource* click = buttonSwitchSound.get()) click->Play();
}

void SubwayCameraSwitcher::ForceCheckFpcSelection() {
    const SubwayPhysicalFpc* walker = subwayPhysicalFpc.get();
    // Here riding is enough, moving or not; the switch also plays the click.
    if (_camIndex == physicalFpcIndex && walker && walker->InTrain()) SwitchCamera();
}

engine::Transform* SubwayCameraSwitcher::GetActiveCameraTransform() const {
    if (_camIndex < 0 || _camIndex >= static_cast<int>(cameras.size())) return nullptr;
    engine::GameObject* go = cameras[static_cast<size_t>(_camIndex)].get();
    return go ? go->transform() : nullptr;
}

void SubwayCameraSwitcher::RespawnFpc(engine::Transform* newTransform) {
    SubwayPhysicalFpc* walker = subwayPhysicalFpc.get();
    // A walker inside the train is left where it is.
    if (!walker || !newTransform || walker->InTrain()) return;
    // The walker's body is interpolated: a bare transform move would be undone by the next frame.
    if (engine::Rigidbody* body = walker->GetComponent<engine::Rigidbody>()) body->SetPosition(newTransform->position());
    else walker->transform()->SetPosition(newTransform->position());
}

// Advances the index alone, with no activation and no click.
void SubwayCameraSwitcher::SwitchCameraIndex() { _camIndex = Next(_camIndex); }

bool SubwayCameraSwitcher::IsFpsInsideAndTrainIsMoving() const {
    const SubwayPhysicalFpc* walker = subwayPhysicalFpc.get();
    const SubwayTrainController* train = _subwayTrainController.get();
    // Speed is compared with zero, not by sign, so travel in either direction counts as moving.
    return walker && train && train->GetTrainSpeed() != 0.0f && walker->InTrain();
}

}  // namespace SubwayMode
