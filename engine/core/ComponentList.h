#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

// The runtime's components of one type (renderers, lights, canvases, ...), registered when they
// are made, so that the per-frame passes that draw or mix them never scan the whole scene.
// Entries are weak: destroyed components drop out on the next read.
template <class T>
class ComponentList {
public:
    static void Add(T* component) { Runtime::Current().Get<ComponentList<T>>()._items.emplace_back(component); }

    // Live entries in creation order, active or not.
    static const std::vector<Ref<T>>& All(Runtime& rt) {
        auto& list = rt.Get<ComponentList<T>>();
        list.Prune();
        return list._items;
    }

    // Enabled components on active objects, in creation order.
    static std::vector<T*> Active(Runtime& rt) {
        std::vector<T*> out;
        for (const auto& c : All(rt))
            if (c->isActiveAndEnabled()) out.push_back(c.get());
        return out;
    }

private:
    void Prune() {
        _items.erase(std::remove_if(_items.begin(), _items.end(), [](const Ref<T>& c) { return !c; }), _items.end());
    }
    std::vector<Ref<T>> _items;
};

}  // namespace engine
