/*
 * Creates scene objects inside a runtime, attaches components to them and answers questions that
 * depend on the transform hierarchy. Whether an object is active is decided by walking up through
 * its ancestors, and its scene by walking to the root, so neither answer is stored on the object
 * itself. New components and changes of effective activity are reported to the runtime, which owns
 * the objects and is also what the static lookups scan.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(Runtime* rt, std::string name) : _runtime(rt), _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // The parent's runtime wins over the current one, so a child is registered where its parent
    // lives.
    Runtime* owner = parent ? Runtime::OwnerOf(parent) : nullptr;
    Runtime& rt = owner ? *owner : Runtime::Current();
    std::unique_ptr<GameObject> owned(new GameObject(&rt, std::move(name)));
    GameObject* go = owned.get();
    go->_scene = rt.sceneManager().activeHandle();
    auto t = std::unique_ptr<Transform>(new Transform());
    t->_gameObject = go;
    t->_behaviour = false;
    go->_transform = t.get();
    // The transform goes in directly instead of through Attach, so it is the first component and
    // RegisterComponent is not called for it here.
    go->_components.push_back(std::move(t));
    rt.RegisterObject(std::move(owned));
    if (parent) go->_transform->SetParent(parent, false);
    return go;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    // Registration comes last, so the runtime receives a component that already has its owner and
    // its place in the list.
    _runtime->RegisterComponent(raw);
    return raw;
}

GameObject* GameObject::parentObject() const {
    Transform* p = _transform->parent();
    return p ? p->gameObject() : nullptr;
}
size_t GameObject::childObjectCount() const { return _transform->children().size(); }
GameObject* GameObject::childObject(size_t i) const { return _transform->children()[i]->gameObject(); }

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (!t->gameObject()->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Effective activity is compared before and after: switching on a child below an inactive
    // parent changes its flag, but the runtime is not notified.
    bool was = activeInHierarchy();
    _activeSelf = active;
    bool now = activeInHierarchy();
    if (was != now) _runtime->OnActiveChanged(this, now);
}

int GameObject::sceneHandle() const {
    const Transform* t = _transform;
    while (t->parent()) t = t->parent();
    return t->gameObject()->_scene;
}

GameObject* GameObject::Find(std::string_view name) {
    // The first match in the runtime's object order wins when several active objects share a name.
    for (const auto& go : Runtime::Current().objects())
        if (go->activeInHierarchy() && go->name() == name) return go.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : Runtime::Current().objects())
        if (go->activeInHierarchy() && go->_tag == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& go : Runtime::Current().objects())
        if (go->activeInHierarchy() && go->_tag == tag) out.push_back(go.get());
    return out;
}

}  // namespace engine
