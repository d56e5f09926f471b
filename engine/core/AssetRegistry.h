#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

class AudioClip;
class Material;

// Named assets of one kind, handed out by reference. Later registrations of a name replace
// earlier ones, so content can refine a placeholder.
template <class T>
class NamedRegistry {
public:
    T& Register(const std::string& name, std::shared_ptr<T> asset) {
        auto& slot = _items[name];
        slot = std::move(asset);
        return *slot;
    }
    T* Find(const std::string& name) const {
        auto it = _items.find(name);
        return it == _items.end() ? nullptr : it->second.get();
    }
    bool Has(const std::string& name) const { return _items.count(name) != 0; }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [k, v] : _items) out.push_back(k);
        return out;
    }
    size_t size() const { return _items.size(); }

private:
    std::map<std::string, std::shared_ptr<T>> _items;
};

// The runtime's assets: object templates, sound clips and materials, filled by content at start.
struct AssetRegistry {
    NamedRegistry<Template> templates;
    NamedRegistry<AudioClip> clips;
    NamedRegistry<Material> materials;

    Template& AddTemplate(const std::string& name, std::function<GameObject*()> build) {
        return templates.Register(name, std::make_shared<Template>(Template{name, std::move(build)}));
    }
};

}  // namespace engine
