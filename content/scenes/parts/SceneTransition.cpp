/*
 * Builds the two ends of a scene change: a loading overlay that is switched on to leave a scene,
 * and a black overlay that is there from the start when one is entered. A scene button creates its
 * own hidden loader up front, and its press only activates that object, leaving the rest to the
 * loader component.
 */
#include "content/scenes/parts/SceneTransition.h"

#include "content/ui/Theme.h"
#include "content/ui/Widgets.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/loading/AnotherSceneLoader.h"
#include "game/interface/loading/EnterSceneAnimator.h"

namespace content {

namespace {
// Shared by the loading overlay and the entry fade, so one edit changes the pace of both.
constexpr float kFadePerStep = 0.05f;
// Above every canvas a scene builds, so nothing of the screen being left shows or takes presses
// through the loading screen.
constexpr int kLoadingSortingOrder = 1000;
}  // namespace

engine::GameObject* BuildSceneLoader(engine::Transform*, const std::string& scene) {
    engine::Canvas* top = ui::SortedCanvas("LoadingCanvas " + scene, nullptr, kLoadingSortingOrder);
    auto* overlay = ui::Zone("Loading " + scene, top->transform(), {0, 0}, {1, 1});
    overlay->sprite = "black";
    // Alpha starts at 0, so the overlay is transparent when first shown.
    overlay->color = engine::Color(0.02f, 0.03f, 0.05f, 0);
    auto* loader = overlay->gameObject()->AddComponent<AnotherSceneLoader>();
    loader->sceneName = scene;
    loader->darkningSpeed = kFadePerStep;
    loader->img = overlay;
    auto* caption = ui::Label("LoadingText", overlay->transform(), {0, 40}, {600, 60}, "Loading...");
    caption->gameObject()->SetActive(false);
    loader->loadingText = caption->gameObject();
    loader->tipText = ui::Label("Tip", overlay->transform(), {0, -120}, {1000, 160}, "");
    // Hidden last, once the loader has its scene name, image and texts. Only the overlay is
    // switched off; its canvas stays active, so activating the overlay is enough to show it.
    overlay->gameObject()->SetActive(false);
    return overlay->gameObject();
}

engine::Button* BuildSceneButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, const std::string& caption, engine::Transform* canvas,
                                 const std::string& scene) {
    auto* button = ui::Button(name, parent, position, size, caption);
    engine::GameObject* loader = BuildSceneLoader(canvas, scene);
    button->onClick.AddListener(
        [loader] {
            // One load at a time: a second scene button pressed meanwhile starts nothing.
            for (AnotherSceneLoader* running : engine::FindObjectsOfType<AnotherSceneLoader>())
                if (running->isActiveAndEnabled()) return;
            // Reached only when no loader is active. If A's overlay is up, pressing B returns
            // above, and so does pressing A again.
            loader->SetActive(true);
        },
        loader);
    return button;
}

void BuildEntryFade(engine::Transform* canvas) {
    auto* overlay = ui::Zone("EnterFade", canvas, {0, 0}, {1, 1});
    overlay->sprite = "black";
    // Opaque and left active, in contrast to the loading overlay, so nothing has to switch it on.
    overlay->color = engine::Color::black();
    // Touches pass through the fading overlay to the controls under it.
    overlay->raycastTarget = false;
    auto* fade = overlay->gameObject()->AddComponent<EnterSceneAnimator>();
    fade->darkningSpeed = kFadePerStep;
    fade->img = overlay;
}

}  // namespace content
