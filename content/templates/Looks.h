#pragma once
#include <memory>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace content {

// The shared material of that name, registered on first use: every chunk and train draws with
// the same few materials, so a season switch or a livery reaches all of them at once.
engine::Material* SharedMaterial(const std::string& name);

// A renderer on go drawing mesh with the named shared material.
engine::Renderer* AddLook(engine::GameObject* go, std::shared_ptr<const engine::Mesh> mesh,
                          const std::string& material);

// A child object at a local position that draws a box of the given size.
engine::GameObject* BoxPart(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                            engine::Vector3 size, const std::string& material);

// Meshes shared by every placed copy, built once per process.
std::shared_ptr<const engine::Mesh> SharedBox(engine::Vector3 size);
std::shared_ptr<const engine::Mesh> SharedCylinder(float radius, float length, int axis);

}  // namespace content
