#include "engine/core/Object.h"

#include <atomic>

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
    Runtime::Current().MarkForDestroy(object);
}

void Destroy(GameObject* object) { Destroy(static_cast<Object*>(object)); }

namespace {
GameObject* Build(const Template& tpl) {
    if (!tpl.build) {
        Log::Error("Template \"" + tpl.name + "\" has no builder");
        return nullptr;
    }
    return tpl.build();
}
}  // namespace

GameObject* Instantiate(const Template& tpl, Transform* parent) { return Instantiate(tpl, parent, false); }

GameObject* Instantiate(const Template& tpl, Transform* parent, bool instantiateInWorldSpace) {
    Runtime& rt = Runtime::Current();
    rt.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = Build(tpl);
        if (root && parent) root->transform()->SetParent(parent, instantiateInWorldSpace);
    } catch (...) {
        rt.EndConstruction();
        throw;
    }
    rt.EndConstruction();
    return root;
}

GameObject* Instantiate(const Template& tpl, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    Runtime& rt = Runtime::Current();
    rt.BeginConstruction();
    GameObject* root = nullptr;
    try {
        root = Build(tpl);
        if (root) {
            if (parent) root->transform()->SetParent(parent, false);
            root->transform()->SetPositionAndRotation(position, rotation);
        }
    } catch (...) {
        rt.EndConstruction();
        throw;
    }
    rt.EndConstruction();
    return root;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform()->root()->gameObject();
    root->_scene = kPersistentScene;
}

}  // namespace engine
