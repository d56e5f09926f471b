/*
 * Builds the networked avatar as one object tree and hands each part to the MultiPlayerFpc on its
 * root, so that component can reach the camera, skins, items and name tag through its own fields.
 * The root also carries the network view, the transform sync and the walker body. Looks that can
 * be swapped are created up front and toggled by active state, with entry 0 of each list showing
 * at the start.
 */
#include "content/templates/avatar/RoomAvatarTemplate.h"

#include <string>

#include "content/scenes/parts/CameraRig.h"
#include "content/templates/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/rooms/NetworkTransformSync.h"
#include "engine/net/rooms/NetworkView.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextMesh.h"
#include "game/interface/small/LabelMeshFixer.h"
#include "game/multiplayer/MultiPlayerFpc.h"

using engine::GameObject;
using engine::Vector3;

namespace content {

namespace {

GameObject* Build(const char* name) {
    auto* root = GameObject::Create(name);
    auto* view = root->AddComponent<engine::NetworkView>();
    root->AddComponent<engine::NetworkTransformSync>();
    AddWalkerBody(root);  // the train's volumes report the avatar entering and leaving

    auto* fpc = root->AddComponent<Multiplayer::MultiPlayerFpc>();
    fpc->myNetworkView = view;
    // The eyes sit at the root's own origin, and the skin boxes hang below it, from y -1.9 to
    // -0.1. The root position is therefore eye height, not the feet.
    auto* head = GameObject::Create("Eyes", root->transform());
    auto* cam = head->AddComponent<engine::Camera>();
    cam->fieldOfView = 60;
    fpc->eyes = cam;
    fpc->objectsToDeleteIfNotMine.emplace_back(head);
    fpc->minXAngle = -60;
    fpc->maxXAngle = 60;

    auto* skins = GameObject::Create("Skins", root->transform());
    // Creation order is the index: skins[i] must stay the skin drawn with material "avatar_skin"
    // plus i, so 19 materials, 0 to 18, are needed. The item list below follows the same order
    // rule.
    for (int i = 0; i < kAvatarSkinCount; ++i) {
        GameObject* skin = BoxPart("Skin" + std::to_string(i), skins->transform(), {0, -1.0f, 0}, {0.8f, 1.8f, 0.5f},
                                  "avatar_skin" + std::to_string(i));
        skin->SetActive(i == 0);
        fpc->skins.emplace_back(skin);
    }
    auto* hand = GameObject::Create("Hand", root->transform());
    hand->transform()->SetLocalPosition({0.45f, -0.9f, 0.3f});
    for (int i = 0; i < kAvatarItemCount; ++i) {
        // The empty hand is an object too, so choosing it switches the shown item off.
        GameObject* item = i == 0 ? GameObject::Create("Item0", hand->transform())
                                  : BoxPart("Item" + std::to_string(i), hand->transform(), {}, {0.15f, 0.15f, 0.4f},
                                            "avatar_item");
        item->SetActive(i == 0);
        fpc->items.emplace_back(item);
    }

    auto* carrier = GameObject::Create("NickCarrier", root->transform());
    carrier->transform()->SetLocalPosition({0, 0.6f, 0});
    auto* tag = carrier->AddComponent<engine::TextMesh>();
    tag->characterSize = 0.1f;
    fpc->nickCarrier = carrier;
    fpc->textObject = tag;
    GameObject* marker = BoxPart("AdminMarker", carrier->transform(), {0, 0.35f, 0}, {0.2f, 0.2f, 0.2f}, "avatar_admin");
    marker->SetActive(false);
    fpc->adminMarker = marker;
    // The marker's renderer stays on while the tag shows a name.
    carrier->AddComponent<LabelMeshFixer>();
    return root;
}

}  // namespace

// The builder keeps the bare name pointer, not a copy, so the string must outlive the registered
// template.
void RegisterRoomAvatarTemplate(engine::AssetRegistry& assets, const char* name) {
    assets.AddTemplate(name, [name] { return Build(name); });
}

}  // namespace content
