/*
 * Builds simple shapes as triangle lists and measures their bounds. Box, Cylinder and Plane all
 * make their faces through AddQuad, which adds four vertices of its own per face, so neighbouring
 * faces can have different normals and edges stay sharp. Combine appends finished meshes into a
 * new one and renumbers their indices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Adds a quad with corners c0..c3 going round it; flips the order where needed so that the
// triangles face along n.
void AddQuad(Mesh& m, Vector3 c0, Vector3 c1, Vector3 c2, Vector3 c3, Vector3 n) {
    // Swapping the second and fourth corners reverses the direction round the quad but keeps its
    // outline. The test uses the first three corners, so these must not lie on one line.
    if (Vector3::Dot(Vector3::Cross(c1 - c0, c2 - c0), n) < 0) std::swap(c1, c3);
    auto base = static_cast<uint32_t>(m.vertices.size());
    const Vector3 corners[4] = {c0, c1, c2, c3};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(n);
        m.uv.push_back(uvs[i]);
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2. base has to be read before the
    // vertices are added, or the indices would point past them.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Maps a point given as (radial a, radial b, along) onto the axis chosen.
Vector3 OnAxis(int axis, float a, float b, float along) {
    // Each case keeps the cyclic order x, y, z, so a, b and along form axes of the same handedness
    // whichever axis is chosen. Any value other than 0 or 2 means y.
    switch (axis) {
        case 0: return {along, a, b};
        case 2: return {a, b, along};
        default: return {b, along, a};
    }
}

}  // namespace

Vector3 Mesh::boundsMin() const {
    // An empty mesh reports the origin for both bounds, and front() would be invalid on it.
    if (vertices.empty()) return {};
    Vector3 r = vertices.front();
    for (const auto& v : vertices) r = {std::min(r.x, v.x), std::min(r.y, v.y), std::min(r.z, v.z)};
    return r;
}

Vector3 Mesh::boundsMax() const {
    if (vertices.empty()) return {};
    Vector3 r = vertices.front();
    for (const auto& v : vertices) r = {std::max(r.x, v.x), std::max(r.y, v.y), std::max(r.z, v.z)};
    return r;
}

std::shared_ptr<const Mesh> Mesh::Box(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {1.0f, -1.0f}) {
            // u and v span the face; w is the face's axis.
            auto P = [&](float u, float v) {
                // For size (2, 4, 6), h is (1, 2, 3). With axis 1 and s -1, P(1, -1) sets y to -2,
                // z to 3 and x to -1, a corner of the bottom face.
                float c[3];
                c[axis] = s * (axis == 0 ? h.x : axis == 1 ? h.y : h.z);
                int ua = (axis + 1) % 3, va = (axis + 2) % 3;
                const float hs[3] = {h.x, h.y, h.z};
                c[ua] = u * hs[ua];
                c[va] = v * hs[va];
                return Vector3{c[0], c[1], c[2]};
            };
            float nc[3] = {0, 0, 0};
            nc[axis] = s;
            AddQuad(*m, P(-1, -1), P(1, -1), P(1, 1), P(-1, 1), {nc[0], nc[1], nc[2]});
        }
    }
    return m;
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float length, int axis, int segments) {
    auto m = std::make_shared<Mesh>();
    // Fewer than three sides would enclose no volume.
    segments = std::max(3, segments);
    const float half = length * 0.5f;
    const float step = 6.28318530718f / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        float c0 = std::cos(a0) * radius, s0 = std::sin(a0) * radius;
        float c1 = std::cos(a1) * radius, s1 = std::sin(a1) * radius;
        float am = (a0 + a1) * 0.5f;
        // One flat normal for the whole side, taken at the angle midway between its edges: with 4
        // segments the first side spans 0 to 90 degrees and faces 45. It is built without the
        // radius, so its length is 1.
        Vector3 side = OnAxis(axis, std::cos(am), std::sin(am), 0);
        AddQuad(*m, OnAxis(axis, c0, s0, -half), OnAxis(axis, c1, s1, -half),
                OnAxis(axis, c1, s1, half), OnAxis(axis, c0, s0, half), side);
        // Caps as thin quads into the centre (a degenerate corner keeps one code path).
        for (float e : {half, -half}) {
            Vector3 n = OnAxis(axis, 0, 0, e > 0 ? 1.0f : -1.0f);
            Vector3 centre = OnAxis(axis, 0, 0, e);
            // The repeated centre has to be the last corner: as the second, it would make the
            // cross product in AddQuad zero and the facing test useless. One of the two triangles
            // has no area but still counts in triangleCount.
            AddQuad(*m, centre, OnAxis(axis, c0, s0, e), OnAxis(axis, c1, s1, e), centre, n);
        }
    }
    return m;
}

std::shared_ptr<const Mesh> Mesh::Plane(float width, float depth) {
    auto m = std::make_shared<Mesh>();
    float w = width * 0.5f, d = depth * 0.5f;
    AddQuad(*m, {-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}, Vector3::up());
    return m;
}

std::shared_ptr<const Mesh> Mesh::Combine(
    const std::vector<std::pair<std::shared_ptr<const Mesh>, Vector3>>& parts) {
    auto m = std::make_shared<Mesh>();
    for (const auto& [part, offset] : parts) {
        if (!part) continue;
        // Indices count from the part's own first vertex, so they shift by what is already there:
        // after a box of 24 vertices, the next part's index 0 becomes 24. Normals need no change
        // because parts are only moved, not turned.
        auto base = static_cast<uint32_t>(m->vertices.size());
        for (const auto& v : part->vertices) m->vertices.push_back(v + offset);
        m->normals.insert(m->normals.end(), part->normals.begin(), part->normals.end());
        m->uv.insert(m->uv.end(), part->uv.begin(), part->uv.end());
        for (uint32_t i : part->indices) m->indices.push_back(base + i);
    }
    return m;
}

}  // namespace engine
