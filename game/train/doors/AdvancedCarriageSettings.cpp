/*
 * Runs the door panel: each press edits the scene's door state directly and redraws the captions,
 * while the carriages hear of it only when ClosePanel pushes the state. Start must run first,
 * since it finds the door state and binds the buttons. It also looks up the room links in the room
 * scene, or the train controller in other scenes, so one of the two sides stays null and later
 * code tests for that.
 */
#include "game/train/doors/AdvancedCarriageSettings.h"

#include "engine/core/Runtime.h"
#include "game/data/Localization/Localization.h"

namespace {
constexpr const char* kRoomScene = "MPscene";

bool InRoomScene() { return engine::Runtime::Current().sceneManager().GetActiveScene().name == kRoomScene; }

// A value missing from the table counts as entry 0, so the result can index a table of the same
// size. A door mode outside the known three is therefore shown with the caption for Closed.
template <class T, size_t N>
size_t IndexOr0(const std::array<T, N>& table, T value) {
    for (size_t i = 0; i < N; ++i)
        if (table[i] == value) return i;
    return 0;
}
}  // namespace

// Also false while _mpgs is null, which is the case outside the room scene.
bool AdvancedCarriageSettings::IsAdmin() const { return _mpgs && _mpgs->IsMinePlayerAdmin(); }

void AdvancedCarriageSettings::Start() {
    if (InRoomScene()) {
        _mpgs = engine::Ref<RoomLinks::IRoomAdminState>(engine::FindObjectOfType<RoomLinks::IRoomAdminState>());
        _mpds =
            engine::Ref<RoomLinks::IDoorStateSender>(engine::FindObjectOfType<RoomLinks::IDoorStateSender>());
        // Needs _mpgs from the lookup above; asked earlier, IsAdmin would be false for the admin
        // too and hide the button.
        if (!IsAdmin() && openSettingsButton) openSettingsButton->gameObject()->SetActive(false);
    }

    // Of panels present together the first to start stays; a later one replaces an earlier.
    for (auto* other : engine::FindObjectsOfType<AdvancedCarriageSettings>()) {
        // The search can return this panel as well, and without the skip it would destroy its own
        // object.
        if (other == this) continue;
        other->gameObject()->SetActive(false);
        engine::Destroy(other->gameObject());
    }

    // The handler outlives this call, so it keeps its own copy of op. A button that is not set is
    // passed over.
    auto bind = [this](const engine::Ref<engine::Button>& b, void (AdvancedCarriageSettings::*op)()) {
        if (b) b->onClick.AddListener([this, op] { (this->*op)(); }, this);
    };
    bind(openSettingsButton, &AdvancedCarriageSettings::OpenPanel);
    // Saving and closing are one action: this button both pushes the state and hides the panel.
    bind(saveButton, &AdvancedCarriageSettings::ClosePanel);
    bind(frontLeftButton, &AdvancedCarriageSettings::SwitchFrontLeft);
    bind(frontRightButton, &AdvancedCarriageSettings::SwitchFrontRight);
    bind(backLeftButton, &AdvancedCarriageSettings::SwitchBackLeft);
    bind(backRightButton, &AdvancedCarriageSettings::SwitchBackRight);
    bind(cabinLightButton, &AdvancedCarriageSettings::SwitchCabinLight);
    _advancedCarriageDoorData =
        engine::Ref<AdvancedCarriageDoorData>(engine::FindObjectOfType<AdvancedCarriageDoorData>());
    // In the room scene the controller stays null, so the lock below is not applied there.
    if (!InRoomScene()) {
        _defaultTrainController =
            engine::Ref<DefaultTrainController>(engine::FindObjectOfType<DefaultTrainController>());
        if (auto* c = _defaultTrainController.get()) c->RegisterListener(this);
    }

    // The panel stays shut until the drive starts.
    if (_defaultTrainController && !_defaultTrainController->gameStarted && openSettingsButtonImage) {
        // Image and button are locked together here and released together in OnGameStarted.
        openSettingsButtonImage->SetEnabled(false);
        if (openSettingsButton) openSettingsButton->SetEnabled(false);
    }
}

void AdvancedCarriageSettings::OnGameStarted() {
    if (auto* img = openSettingsButtonImage.get()) img->SetEnabled(true);
    if (auto* b = openSettingsButton.get()) b->SetEnabled(true);
}

void AdvancedCarriageSettings::OpenPanel() {
    if (auto* p = ControlPanel.get()) p->SetActive(true);
    // The door state's fields are public and may have changed while the panel was shut, so the
    // captions are read again on each opening.
    RefreshLabels();
}

std::string AdvancedCarriageSettings::DoorLabel(DoorMode mode) const {
    return Localization::Localization::GetLocalizedText(_doorModeButtonTexts[IndexOr0(_doorModes, mode)]);
}

void AdvancedCarriageSettings::RefreshLabels() {
    AdvancedCarriageDoorData* d = _advancedCarriageDoorData.get();
    if (!d) return;
    auto set = [](const engine::Ref<engine::TextLabel>& label, const std::string& text) {
        if (auto* l = label.get()) l->SetText(text);
    };
    set(frontLeftText, DoorLabel(d->frontLeft));
    set(backLeftText, DoorLabel(d->backLeft));
    set(frontRightText, DoorLabel(d->frontRight));
    set(backRightText, DoorLabel(d->backRight));
    set(cabinLightText, Localization::Localization::GetLocalizedText(
                            _lightModeButtonTexts[IndexOr0(_lightModes, d->cabinLightsEnabled)]));
}

// The reference points into the shared door state, so the new mode is stored there at once, before
// any save.
void AdvancedCarriageSettings::Switch(DoorMode& mode) {
    // Steps to the next mode and wraps round: from OpenWithStairs, index 2, (2 + 1) % 3 gives 0,
    // Closed. An unknown mode counts as index 0 and moves on to OpenWithoutStairs.
    size_t next = (IndexOr0(_doorModes, mode) + 1) % _doorModes.size();
    mode = _doorModes[next];
    RefreshLabels();
}

void AdvancedCarriageSettings::SwitchFrontLeft() {
    if (auto* d = _advancedCarriageDoorData.get()) Switch(d->frontLeft);
}
void AdvancedCarriageSettings::SwitchFrontRight() {
    if (auto* d = _advancedCarriageDoorData.get()) Switch(d->frontRight);
}
void AdvancedCarriageSettings::SwitchBackLeft() {
    if (auto* d = _advancedCarriageDoorData.get()) Switch(d->backLeft);
}
void AdvancedCarriageSettings::SwitchBackRight() {
    if (auto* d = _advancedCarriageDoorData.get()) Switch(d->backRight);
}

void AdvancedCarriageSettings::SwitchCabinLight() {
    AdvancedCarriageDoorData* d = _advancedCarriageDoorData.get();
    if (!d) return;
    d->cabinLightsEnabled = !d->cabinLightsEnabled;
    RefreshLabels();
}

void AdvancedCarriageSettings::ClosePanel() {
    // Pushes even when nothing was edited; a swing door ignores a mode it already has.
    if (auto* d = _advancedCarriageDoorData.get()) d->ForceUpdateCarriage();
    if (auto* p = ControlPanel.get()) p->SetActive(false);
    // Both links are null outside the room scene, so there the save stays local. In the room only
    // the admin sends the state to the others.
    if (_mpds && _mpgs && IsAdmin()) _mpds->SyncDoors();
}

void AdvancedCarriageSettings::OnMasterClientSwitched(engine::RoomPlayer newMasterClient) {
    if (!InRoomScene() || !_mpgs) return;
    if (newMasterClient.IsLocal()) {
        if (openSettingsButton) openSettingsButton->gameObject()->SetActive(true);
        return;
    }
    if (openSettingsButton) openSettingsButton->gameObject()->SetActive(false);
    // Hides the panel without going through ClosePanel, so nothing is pushed or sent. Edits
    // already made stay in the door state until the next push.
    if (auto* p = ControlPanel.get()) p->SetActive(false);
}
