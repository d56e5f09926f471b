#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// Triangle geometry in the object's local space. Meshes are immutable once built and shared
// between renderers (every car of a train draws the same wheel), so they travel as
// shared_ptr<const Mesh>. Placeholder shapes are built in code; there is no model importer.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // one per vertex
    std::vector<Vector2> uv;       // one per vertex (0..1 across each face)
    // Three per triangle, ordered so that Cross(b - a, c - a) points along the outward normal.
    std::vector<uint32_t> indices;

    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    size_t triangleCount() const { return indices.size() / 3; }

    // A box of the given size centred on the origin.
    static std::shared_ptr<const Mesh> Box(const Vector3& size);
    // A cylinder around the local axis (0 = x, 1 = y, 2 = z), centred on the origin, capped.
    static std::shared_ptr<const Mesh> Cylinder(float radius, float length, int axis = 1,
                                                int segments = 16);
    // A flat rectangle in the x-z plane facing +y, centred on the origin.
    static std::shared_ptr<const Mesh> Plane(float width, float depth);
    // The meshes joined into one, each moved by its offset (for compound placeholder props).
    static std::shared_ptr<const Mesh> Combine(
        const std::vector<std::pair<std::shared_ptr<const Mesh>, Vector3>>& parts);
};

}  // namespace engine
