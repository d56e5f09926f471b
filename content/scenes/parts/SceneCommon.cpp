#include "content/scenes/parts/SceneCommon.h"

#include "content/scenes/parts/SceneTransition.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "game/interface/settings/SceneEntrySettings.h"

namespace content {

namespace {
// Above every canvas a scene builds, so the fade covers the whole first view.
constexpr int kFadeSortingOrder = 10000;

void Build() {
    engine::GameObject::Create(scene_common::StoredSettings)->AddComponent<UISettingsWindow::SceneEntrySettings>();
    BuildEntryFade(ui::SortedCanvas(scene_common::FadeCanvas, nullptr, kFadeSortingOrder)->transform());
}
}  // namespace

void RegisterSceneCommon(engine::Runtime& rt) { rt.sceneManager().SetCommonBuilder(Build); }

}  // namespace content
