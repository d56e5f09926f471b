/*
 * Caches one GPU copy per mesh, keyed by the mesh's address and uploaded on first use. Get returns
 * the cached entry, taking a null mesh as the unit box, and Sweep frees entries whose mesh is
 * gone. Entries hold only a weak link, so the cache never keeps a mesh alive. Upload also works
 * out the bounds and, through ClosedFacing, whether the surface is closed and which way it winds.
 * Uploading and freeing need the OpenGL context current.
 */
#include "engine/render/gl/GpuMeshes.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::gl {

// Held here for the cache's whole life, so the box's entry does not expire in Sweep.
GpuMeshes::GpuMeshes() : _unitBox(Mesh::Box({1, 1, 1})) {}

GpuMeshes::~GpuMeshes() {
    for (auto& [k, e] : _entries) Free(e);
}

const GpuMeshes::Entry& GpuMeshes::Get(const std::shared_ptr<const Mesh>& mesh) {
    const std::shared_ptr<const Mesh>& m = mesh ? mesh : _unitBox;
    auto it = _entries.find(m.get());
    // A freed mesh's address may come back for a new one: the weak link tells them apart.
    if (it != _entries.end() && it->second.source.lock() != m) {
        Free(it->second);
        _entries.erase(it);
        it = _entries.end();
    }
    if (it == _entries.end()) {
        Entry e = Upload(*m);
        e.source = m;
        it = _entries.emplace(m.get(), e).first;
    }
    return it->second;
}

void GpuMeshes::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            // erase hands back the next entry, so the loop steps forward itself only when nothing
            // was removed.
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

GpuMeshes::Entry GpuMeshes::Upload(const Mesh& mesh) {
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 8);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector3 p = mesh.vertices[i];
        // Short normal or uv lists are filled up, keeping each vertex at eight floats: with 10
        // vertices and 4 normals, the last six point up.
        Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2();
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    Entry e;
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The vertex array records this index buffer binding, so it must be made while e.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // Offsets are in bytes: in a 32-byte vertex the normal starts at 12 and the texture
    // coordinates at 24.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // An empty mesh has no bounds to take, so the entry keeps its initial ones.
    if (!mesh.vertices.empty()) {
        Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
        e.center = (lo + hi) * 0.5f;
        // Half the box's diagonal, so the sphere holds every corner: about 0.866 for a unit cube.
        e.radius = Vector3::Distance(lo, hi) * 0.5f;
        e.boundsMin = lo;
        e.boundsMax = hi;
    }
    e.closedFacing = ClosedFacing(mesh);
    return e;
}

// Gives 1 or -1 for a closed surface, by the sign of its enclosed volume, and 0 when it is open,
// inconsistently wound, flat or has an index out of range.
int GpuMeshes::ClosedFacing(const Mesh& mesh) {
    const size_t triangles = mesh.indices.size() / 3;
    // The smallest closed solid, a tetrahedron, has four triangles.
    if (triangles < 4) return 0;
    // Faces have their own vertices (for their normals), so corners are matched by position, to
    // a tenth of a millimetre (a ring's last corner, computed at 2 pi, is a rounding off its first).
    struct Key {
        int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return static_cast<size_t>(k.x * 73856093) ^ static_cast<size_t>(k.y * 19349663) ^
                   static_cast<size_t>(k.z * 83492791);
        }
    };
    auto bits = [](float f) { return static_cast<int64_t>(std::llround(static_cast<double>(f) * 1e4)); };
    std::unordered_map<Key, uint32_t, KeyHash> corners;
    std::vector<uint32_t> corner(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& v = mesh.vertices[i];
        // emplace keeps an existing entry, so a repeated position gets its first number again; a
        // box with 24 vertices ends up with corners 0 to 7.
        corner[i] = corners.emplace(Key{bits(v.x), bits(v.y), bits(v.z)}, static_cast<uint32_t>(corners.size()))
                        .first->second;
    }
    // Each directed edge must appear once, and its reverse once.
    std::unordered_map<uint64_t, int> edges;
    edges.reserve(triangles * 3);
    double volume = 0;
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t* idx = &mesh.indices[t * 3];
        if (idx[0] >= corner.size() || idx[1] >= corner.size() || idx[2] >= corner.size()) return 0;
        const uint32_t c[3] = {corner[idx[0]], corner[idx[1]], corner[idx[2]]};
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;  // no area, nothing to cull
        for (int k = 0; k < 3; ++k) {
            // Start corner in the high half, end corner in the low one. Meeting the same direction
            // twice means neighbouring faces wind against each other or more than two share the
            // edge.
            const uint64_t key = (static_cast<uint64_t>(c[k]) << 32) | c[(k + 1) % 3];
            if (++edges[key] > 1) return 0;
        }
        const Vector3 &a = mesh.vertices[idx[0]], &b = mesh.vertices[idx[1]], &d = mesh.vertices[idx[2]];
        // Adds six times the signed volume of the tetrahedron from the origin to this triangle.
        // Over a closed surface the origin's position cancels out, and the factor stays in because
        // the sign is what counts: a unit cube sums to 6 or -6.
        volume += static_cast<double>(Vector3::Dot(a, Vector3::Cross(b, d)));
    }
    for (const auto& [key, n] : edges) {
        // Swaps the halves, turning edge 2 to 5 into 5 to 2; an edge without its reverse borders a
        // hole.
        const uint64_t reverse = (key << 32) | (key >> 32);
        if (!edges.contains(reverse)) return 0;
    }
    // A sum this near zero could owe its sign to rounding, so it falls through to 0.
    if (volume > 1e-9) return 1;
    if (volume < -1e-9) return -1;
    return 0;
}

void GpuMeshes::Free(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
    // Back to zero names, which OpenGL ignores if they are deleted again.
    e = {};
}

}  // namespace engine::gl
