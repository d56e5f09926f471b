/*
 * Chooses one livery for the model and swaps it in for the first child, then destroys this
 * component. Outside a room the choice comes from the preview or the store; in a room the admin's
 * choice is broadcast and the others take it from the slot or wait for its event. Indices here are
 * zero-based, with -1 for the model's own paint.
 */
#include "game/economy/liveries/LiveryLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "game/economy/liveries/LiveryViewer.h"

void LiveryLoader::Start() {
    _mpgs = engine::Ref<RoomLinks::IRoomAdminState>(engine::FindObjectOfType<RoomLinks::IRoomAdminState>());
    _liveryManager =
        engine::Ref<LiveryRoomLinks::IRoomLiverySlot>(engine::FindObjectOfType<LiveryRoomLinks::IRoomLiverySlot>());
    int index = DefineIndex();
    auto* admin = _mpgs.get();
    auto* slot = _liveryManager.get();
    if (admin && slot) {
        if (admin->IsMinePlayerAdmin()) {
            // The admin sends the index and then applies it locally below; -1 is sent too, which
            // leaves the own paint on the receiving models.
            slot->BroadcastNewLivery(liveryTag, index);
        } else if (slot->CurrentLiveryTag() == liveryTag) {
            index = slot->CurrentLiveryId();
        } else {
            // The slot holds another family's livery, so nothing is applied yet and the component
            // stays alive until a matching tag arrives.
            _subscription = slot->LiveryUpdated().AddListener(
                [this](const std::string& tag, int id) { OnNetworkLiveryReceived(tag, id); }, this);
            return;
        }
    }
    ApplyNewLiveryByIndex(index);
}

// An open preview wins over the stored choice. Stored 3 gives index 2, and nothing stored gives 0
// - 1 = -1.
int LiveryLoader::DefineIndex() const {
    if (auto* viewer = engine::FindObjectOfType<LiveryViewer>()) return viewer->viewIndex - 1;
    return engine::KeyValueStore::Current().GetInt(liveryTag, 0) - 1;
}

void LiveryLoader::OnNetworkLiveryReceived(const std::string& receivedTag, int receivedId) {
    if (receivedTag == liveryTag) ApplyNewLiveryByIndex(receivedId);
}

void LiveryLoader::ApplyNewLiveryByIndex(int index) {
    if (_applied) return;
    _applied = true;
    // An index of -1, one past the list or an empty entry keeps the existing child, yet the
    // component still finishes below.
    if (index >= 0 && index < static_cast<int>(allLiveriesPrefabs.size()) && allLiveriesPrefabs[index]) {
        engine::Transform* model = transform();
        // The old paint has to go before the new one is moved to the front, or GetChild(0) would
        // pick the new one.
        if (model->childCount() > 0) engine::Destroy(model->GetChild(0)->gameObject());
        engine::GameObject* livery = engine::Instantiate(*allLiveriesPrefabs[index], model);
        livery->transform()->SetLocalPosition({0, 0, 0});
        livery->transform()->SetLocalRotation(engine::Quaternion::identity());
        // The paint is the model's first child wherever it was built.
        livery->transform()->SetAsFirstSibling();
    }
    Unsubscribe();
    engine::Destroy(this);
}

// Runs on applying and again on destruction; the zeroed id makes the second call do nothing.
void LiveryLoader::Unsubscribe() {
    if (_subscription == 0) return;
    if (auto* slot = _liveryManager.get()) slot->LiveryUpdated().RemoveListener(_subscription);
    _subscription = 0;
}

void LiveryLoader::OnDestroy() { Unsubscribe(); }
