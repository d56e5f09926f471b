#include "engine/core/Object.h"

#include <atomic>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextId{0};
}

Object::Object() : _id(++g_nextId), _life(std::make_shared<detail::LifeToken>()) {}

Object::~Object() { _life->alive = false; }

void Destroy(Object* object) {
    if (!object) return;
    // The owner's runtime, not the current one: with several runtimes in one process a destroy
    // queued elsewhere would never run and the object would keep receiving its callbacks.
    Runtime* owner = Runtime::OwnerOf(object);
    (owner ? *owner : Runtime::Current()).MarkForDestroy(object);
}

void Destroy(GameObject* object) { Destroy(static_cast<Object*>(object)); }

namespace {

// The tree is built in the parent's runtime (the builder's GameObject::Create calls use the
// current one), so a template instantiated under another runtime's object lands there.
GameObject* Build(const Template& tpl, Transform* parent,
                  const std::function<void(GameObject*)>& place) {
    Runtime* target = parent ? Runtime::OwnerOf(parent) : &Runtime::Current();
    if (!target) target = &Runtime::Current();
    Runtime::Scope current(*target);
    Runtime::ConstructionScope construction(*target);
    if (!tpl.build) {
        Log::Error("Template \"" + tpl.name + "\" has no builder");
        return nullptr;
    }
    GameObject* root = tpl.build();
    if (root) place(root);
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& tpl, Transform* parent) { return Instantiate(tpl, parent, false); }

GameObject* Instantiate(const Template& tpl, Transform* parent, bool instantiateInWorldSpace) {
    return Build(tpl, parent, [&](GameObject* root) {
        if (parent) root->transform()->SetParent(parent, instantiateInWorldSpace);
    });
}

GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Build(tpl, parent, [&](GameObject* root) {
        if (parent) root->transform()->SetParent(parent, false);
        root->transform()->SetPositionAndRotation(position, rotation);
    });
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform()->root()->gameObject();
    root->_scene = kPersistentScene;
}

}  // namespace engine
