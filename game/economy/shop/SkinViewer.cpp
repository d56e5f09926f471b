/*
 * Shows one skin model at a time in a viewer that replaces the shop canvas, and turns it with the
 * player's drag. Start collects the models, OnSkinPressed picks one by its index, and Update
 * passes input on only while the viewer is active.
 */
#include "game/economy/shop/SkinViewer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void SkinViewer::Start() {
    _skins.clear();
    // A skin id is the position of its model among these children, so their order matters.
    if (auto* models = mpm.get())
        for (int i = 0; i < models->childCount(); ++i) _skins.emplace_back(models->GetChild(i)->gameObject());
}

void SkinViewer::OnSkinPressed(int skinId) {
    _drag.Reset();
    if (auto* c = mainShop.get()) c->SetEnabled(false);
    if (auto* v = skinViewerObj.get()) v->SetActive(true);
    for (auto& s : _skins)
        if (auto* g = s.get()) g->SetActive(false);
    // The viewer is already open by now, so an unknown id leaves it without a model until it is
    // closed.
    if (skinId < 0 || skinId >= static_cast<int>(_skins.size())) {
        engine::Log::Warning("SkinViewer: no model for skin " + std::to_string(skinId));
        return;
    }
    if (auto* g = _skins[static_cast<size_t>(skinId)].get()) g->SetActive(true);
}

void SkinViewer::CloseSkinViewer() {
    if (auto* v = skinViewerObj.get()) v->SetActive(false);
    if (auto* c = mainShop.get()) c->SetEnabled(true);
}

void SkinViewer::Update() {
    auto* viewer = skinViewerObj.get();
    if (viewer && viewer->activeInHierarchy()) HandleInput();
}

void SkinViewer::HandleInput() {
    _drag.Update(engine::Time::deltaTime(), {rotationSensitivity, smoothingSpeed, inertiaFriction});
    // Only the vertical axis follows the drag; the other two angles are held at 0.
    if (auto* model = demoPlayerTransform.get()) model->SetLocalEulerAngles({0, _drag.current, 0});
}
