/*
 * Builds everything the locomotive swap needs: the manager with its two sounds, the button on the
 * driving controls, and a panel holding the board of choices and the coupling buttons. Presses go
 * straight to the manager: a choice passes its index, Confirm submits it, and Couple or Retry ends
 * or repeats the approach. The button, the panel and the coupling buttons each start hidden, so
 * showing the panel alone does not bring up the coupling buttons.
 */
#include "content/scenes/parts/LocomotiveSwap.h"

#include <string>

#include "content/templates/Placeholders.h"
#include "content/ui/DisplayNames.h"
#include "content/ui/Widgets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SO/TrainsDB.h"
#include "game/train/DefaultTrainController.h"
#include "game/world/LocomotiveReplaceManager.h"

using engine::GameObject;

namespace content {

namespace locomotive_swap {
// The list index follows the prefix, so "SwapChoice0" is the first entry of RedactorLocomotives.
const char* ChoicePrefix() { return "SwapChoice"; }
}  // namespace locomotive_swap

namespace {

namespace ls = locomotive_swap;

// The lone locomotive drives this far out before the choice: clear of the carriages, well
// inside any station chunk.
constexpr float kReplaceDist = 60;

// Puts the source on a child object of its own, with the clip looked up by name in the current
// runtime's assets. playOnAwake is off so the sound waits until it is asked for.
engine::AudioSource* Sound(GameObject* on, const char* name, const char* clip) {
    auto* go = GameObject::Create(name, on->transform());
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->SetClip(engine::Runtime::Current().assets().clips.Find(clip));
    PlaceInWorld(source, 15);
    return source;
}

}  // namespace

// The controller must not be null, but its train data and control canvas may be: without the
// canvas there is no swap button, and without the data the board has no choices.
LocomotiveReplaceManager* BuildLocomotiveSwap(engine::Transform* canvas, DefaultTrainController* controller,
                                              GameObject* customTrain) {
    // Lives until the function returns, so the objects below are created and have their fields
    // filled inside this one scope.
    engine::Runtime::ConstructionScope construction(engine::Runtime::Current());
    auto* m = GameObject::Create(ls::Manager)->AddComponent<LocomotiveReplaceManager>();
    m->trainData = controller->trainData;
    m->replaceDist = kReplaceDist;
    m->customTrain = customTrain;
    m->controlCanv = controller->trainControlCanvas;
    m->hitchSound = Sound(m->gameObject(), ls::HitchSound, "coupler_hitch");
    m->crashSound = Sound(m->gameObject(), ls::CrashSound, "coupler_crash");

    if (controller->trainControlCanvas) {
        engine::Button* b = ui::LocalizedButton(ls::Button, controller->trainControlCanvas->transform(), {-360, 100},
                                                {140, 80}, "Swap");
        m->activator = b;
        b->gameObject()->SetActive(false);
    }

    // A bare rectangle: while backing up the driving controls under it must still take touches.
    GameObject* panel = ui::Panel(ls::Panel, canvas, {0, 0}, {1280, 720})->gameObject();
    m->replacePanel = panel;
    // The board of choices is a window of its own, gone while backing up.
    GameObject* board = ui::Window(ls::Board, panel->transform(), {0, 0}, {1000, 300});
    m->replaceBoard = board;
    ui::Localized(ui::Label("Title", board->transform(), {0, 100}, {900, 60}, "Choose a new locomotive", 28));
    // The conditional yields a temporary either way, a copy of the list or an empty one, and the
    // const reference keeps it alive to the end of the function.
    const auto& locs = controller->trainData ? controller->trainData->RedactorLocomotives
                                             : std::vector<const engine::Template*>{};
    for (size_t i = 0; i < locs.size(); ++i) {
        const int index = static_cast<int>(i);
        // An empty slot in the list still gets a button, with a blank caption, so the number in
        // each name and click stays equal to the list index.
        engine::Button* b = ui::Button(ls::ChoicePrefix() + std::to_string(index), board->transform(),
                                       {-360.0f + 240.0f * static_cast<float>(index % 4), 10}, {220, 70},
                                       locs[i] ? ui::DisplayName(locs[i]->name) : std::string());
        b->AddClickListener([m](int n) { m->SetNewLocomotive(n); }, index, m);
    }
    ui::LocalizedButton(ls::Confirm, board->transform(), {0, -100}, {260, 70}, "Confirm")
        ->onClick.AddListener([m] { m->OnSubmit(); }, m);

    // Hangs on the panel, not on the board, so the coupling buttons can show while the board is
    // gone.
    GameObject* hitch = ui::Panel(ls::HitchControls, panel->transform(), {0, 250}, {600, 90})->gameObject();
    m->hitchControls = hitch;
    ui::LocalizedButton(ls::Couple, hitch->transform(), {-150, 0}, {260, 80}, "Couple")
        ->onClick.AddListener([m] { m->Finish(); }, m);
    ui::LocalizedButton(ls::Retry, hitch->transform(), {150, 0}, {260, 80}, "Retry")
        ->onClick.AddListener([m] { m->ReturnToTheStart(); }, m);
    hitch->SetActive(false);
    panel->SetActive(false);
    return m;
}

}  // namespace content
