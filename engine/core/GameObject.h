/*
 * Defines the scene object: a name, a tag, a layer and an active flag around a list of owned
 * components, one of which is its transform. Components enter through AddComponent, which builds
 * them and hands them to Attach for ownership and registration. The typed queries read that list
 * with dynamic casts and climb or descend the hierarchy through the transform. Component's own
 * query templates forward to the ones here, so the two headers include each other after their
 * class definitions.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;

// DontDestroyOnLoad writes this handle to the root only; descendants follow because sceneHandle()
// reads the root's value.
constexpr int kPersistentScene = -1;

// A named scene object with a transform and components, owned by its runtime.
class GameObject : public Object {
public:
    // Created in the current runtime, under parent (keeping local pose zero) or at the root of
    // the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view t) const { return _tag == t; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform* transform() const { return _transform; }
    Runtime& runtime() const { return *_runtime; }

    // This object's own flag, which can be true while an inactive ancestor keeps
    // activeInHierarchy() false.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // The scene this object belongs to: its root's.
    int sceneHandle() const;

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Scene-wide lookups among active objects.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);
    GameObject(Runtime* rt, std::string name);
    Component* Attach(std::unique_ptr<Component> c);
    GameObject* parentObject() const;
    size_t childObjectCount() const;
    // Requires i to be below childObjectCount().
    GameObject* childObject(size_t i) const;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Runtime* _runtime;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // Counts only while this object is a root. Create fills it from the active scene, and a
    // child's copy is ignored by sceneHandle(), so it may differ from the root's.
    int _scene = 0;
    // Shortcut to the transform owned by _components; it must not be deleted through this pointer.
    Transform* _transform = nullptr;
    // Kept in attach order with the transform first, which fixes which match GetComponent returns.
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    // The component is constructed before Attach sets its owner, so gameObject() is still null
    // inside T's constructor and the component queries can't be used there.
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(Attach(std::move(c)));
}

template <class T> T* GameObject::GetComponent() const {
    // The dynamic cast lets T be a base class or an interface as well as the exact type; the
    // earliest attached match is returned.
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parentObject()) {
        // Skips this object but keeps climbing, since an object switched off by its own flag can
        // still have an active parent.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (auto* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Inactivity is inherited, so the whole subtree can be dropped here without visiting the
    // children.
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    // Depth first, with an object's own components ahead of its children's: for A with children B
    // and D, where B has child C, the order is A, B, C, D.
    for (size_t i = 0; i < childObjectCount(); ++i) {
        childObject(i)->CollectInChildren(out, includeInactive, firstOnly);
        // The return above ends only the call that found the match; this check stops each caller
        // from going on to further siblings.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

}  // namespace engine
