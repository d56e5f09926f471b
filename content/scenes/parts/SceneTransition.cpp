/*
 * Builds the black overlays used when leaving and entering a scene. A scene button activates its
 * own hidden loader, which starts out transparent and carries the target scene name, a caption and
 * a tip. The entry fade is instead left active, so it runs as soon as the scene starts.
 */
#include "content/scenes/parts/SceneTransition.h"

#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/interface/loading/AnotherSceneLoader.h"
#include "game/interface/loading/EnterSceneAnimator.h"

namespace content {

namespace {
constexpr engine::Vector2 kScreen{1280, 720};
// Shared by both overlays to give them the same pace: a full change of 1 at 0.05 per step takes 20
// steps.
constexpr float kFadePerStep = 0.05f;
}  // namespace

engine::GameObject* BuildSceneLoader(engine::Transform* canvas, const std::string& scene) {
    auto* overlay = ui::Picture("Loading " + scene, canvas, {0, 0}, kScreen, "black");
    // The picture is black, so zero alpha lets the darkening begin from a clear view instead of a
    // sudden black screen.
    overlay->color.a = 0;
    auto* loader = overlay->gameObject()->AddComponent<AnotherSceneLoader>();
    loader->sceneName = scene;
    loader->darkningSpeed = kFadePerStep;
    loader->img = overlay;
    auto* caption = ui::Label("LoadingText", overlay->transform(), {0, 40}, {600, 60}, "Loading...");
    // Hidden separately from the overlay, so showing the overlay does not bring the caption up
    // with it; the loader holds the object to show it later.
    caption->gameObject()->SetActive(false);
    loader->loadingText = caption->gameObject();
    loader->tipText = ui::Label("Tip", overlay->transform(), {0, -120}, {1000, 160}, "");
    overlay->gameObject()->SetActive(false);
    return overlay->gameObject();
}

// Each call adds another loader to `canvas`, even for a scene that already has one. The press
// merely activates that loader, and its component does the rest.
engine::Button* BuildSceneButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size, const std::string& caption, engine::Transform* canvas,
                                 const std::string& scene) {
    auto* button = ui::Button(name, parent, position, size, caption);
    engine::GameObject* loader = BuildSceneLoader(canvas, scene);
    button->onClick.AddListener([loader] { loader->SetActive(true); }, loader);
    return button;
}

void BuildEntryFade(engine::Transform* canvas) {
    auto* overlay = ui::Picture("EnterFade", canvas, {0, 0}, kScreen, "black");
    // Touches pass through the fading overlay to the controls under it.
    overlay->raycastTarget = false;
    auto* fade = overlay->gameObject()->AddComponent<EnterSceneAnimator>();
    fade->darkningSpeed = kFadePerStep;
    fade->img = overlay;
}

}  // namespace content
