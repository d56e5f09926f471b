#pragma once
#include <string>

#include "engine/core/Vector3.h"

namespace engine {
struct AssetRegistry;
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace content::subway {

// The subway's placeholder materials, registered once with the other assets.
void RegisterSubwayMaterials(engine::AssetRegistry& assets);
engine::Material* SubwayMaterial(const std::string& name);

// A drawn box under parent, with a solid collider of the same size unless `solid` is false.
engine::GameObject* Block(const std::string& name, engine::Transform* parent, engine::Vector3 centre,
                          engine::Vector3 size, const std::string& material, bool solid = true);

}  // namespace content::subway
