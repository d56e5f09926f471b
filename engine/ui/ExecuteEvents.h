#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

// Delivery of interface events to the components of an object.
struct ExecuteEvents {
    // Calls f on every enabled component of go implementing I; false when there is none. A
    // throwing handler is logged and the others still run.
    template <class I>
    static bool Execute(GameObject* go, const std::function<void(I&)>& f) {
        if (!go || !go->activeInHierarchy()) return false;
        bool any = false;
        std::vector<Component*> targets;
        for (const auto& c : go->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) targets.push_back(c.get());
        for (Component* c : targets) {
            any = true;
            Runtime::Current().Guard(c, "interface event", [&] { f(*dynamic_cast<I*>(c)); });
        }
        return any;
    }

    template <class I>
    static bool CanHandle(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (const auto& c : go->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    // The nearest object from go upwards that handles I.
    template <class I>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<I>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Delivers to the nearest handler from go upwards and returns it.
    template <class I>
    static GameObject* ExecuteHierarchy(GameObject* go, const std::function<void(I&)>& f) {
        GameObject* h = GetEventHandler<I>(go);
        if (h) Execute<I>(h, f);
        return h;
    }
};

}  // namespace engine
