#include "content/scenes/parts/DoorControls.h"

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/train/doors/AdvancedCarriageSettings.h"
#include "game/train/doors/DoorCanvasManager.h"

namespace content {

namespace {

namespace dc = door_controls;
using engine::Vector2;

// A full-size holder with no image of its own, so it never takes a press meant for the screen.
engine::Transform* Holder(const char* name, engine::Transform* parent) {
    auto* rect = engine::RectTransform::Create(name, parent);
    rect->SetSizeDelta({1280, 720});
    return rect->transform();
}

}  // namespace

DoorCanvasManager* BuildDoorSwitch(engine::Transform* controls, engine::Button*& button) {
    engine::Transform* root = Holder(dc::SwitchRoot, controls);
    button = ui::Button(dc::SwitchButton, root, {-520, 0}, {140, 80}, "Doors");
    ui::AddIcon(button, "doors");
    auto* manager = root->gameObject()->AddComponent<DoorCanvasManager>();
    manager->switchDoorsButton = button;
    manager->switchDoorsButtonImage = button->GetComponent<engine::Image>();
    return manager;
}

namespace {

// The panel behind the given open button, on the holder `root`.
AdvancedCarriageSettings* BuildSettings(engine::Transform* root, engine::Button* open) {
    auto* panel = ui::Picture(dc::Panel, root, {0, 60}, {720, 520}, "panel")->rectTransform();
    auto* settings = root->gameObject()->AddComponent<AdvancedCarriageSettings>();
    settings->ControlPanel = panel->gameObject();
    settings->openSettingsButton = open;
    settings->openSettingsButtonImage = open->GetComponent<engine::Image>();
    // Each button shows the state it sets; the line above it says what it sets.
    auto group = [&](const char* name, const char* what, Vector2 at, engine::Ref<engine::Button>& button,
                     engine::Ref<engine::TextLabel>& text) {
        ui::Label(std::string(name) + "Title", panel->transform(), {at.x, at.y + 52}, {320, 30}, what, 18);
        engine::Button* b = ui::Button(name, panel->transform(), at, {300, 64}, "");
        button = b;
        text = ui::CaptionOf(b);
    };
    group("FrontLeft", "Front doors, left", {-170, 150}, settings->frontLeftButton, settings->frontLeftText);
    group("FrontRight", "Front doors, right", {170, 150}, settings->frontRightButton, settings->frontRightText);
    group("BackLeft", "Back doors, left", {-170, 25}, settings->backLeftButton, settings->backLeftText);
    group("BackRight", "Back doors, right", {170, 25}, settings->backRightButton, settings->backRightText);
    group("CabinLight", "Cabin light", {0, -100}, settings->cabinLightButton, settings->cabinLightText);
    settings->saveButton = ui::Button("SaveDoors", panel->transform(), {0, -205}, {200, 60}, "OK");
    panel->gameObject()->SetActive(false);
    return settings;
}

}  // namespace

DoorControls BuildDoorControls(engine::Transform* controls) {
    DoorControls out{};
    // Fills two fields at once: switchButton is passed by reference and set inside the call.
    out.switcher = BuildDoorSwitch(controls, out.switchButton);
    engine::Transform* root = Holder(dc::SettingsRoot, controls);
    out.settingsButton = ui::Button(dc::SettingsButton, root, {-380, 0}, {140, 80}, "Door setup");
    out.settings = BuildSettings(root, out.settingsButton);
    return out;
}

AdvancedCarriageSettings* BuildCarriageDoorSettings(engine::Transform* carriage) {
    // Just behind the driving controls, like the camera rigs' own buttons.
    // The panel sits on the canvas itself, so a copy that gives way takes its whole canvas along.
    engine::Canvas* canvas = ui::SortedCanvas(dc::CarriageCanvas, carriage, -1);
    engine::Transform* root = canvas->transform();
    engine::Button* open = ui::IconButton(dc::SettingsButton, root, {0.5f, 0.5f}, {-380, 0}, "door_settings");
    // Only the open button is registered here; the panel is a separate child of the canvas and is
    // not covered by this call.
    ui::HiddenInPhotoMode(open->gameObject());
    return BuildSettings(root, open);
}

}  // namespace content
