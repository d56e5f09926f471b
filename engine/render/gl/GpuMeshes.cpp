/*
 * Uploads a mesh the first time it is asked for and afterwards returns the cached buffers, found
 * by the mesh's address. Entries hold weak links, so the cache does not keep a caller's mesh
 * alive; Sweep later frees the buffers of meshes that are gone. Get, Sweep and the destructor call
 * OpenGL and need its context current.
 */
#include "engine/render/gl/GpuMeshes.h"

#include <vector>

namespace engine::gl {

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
    // The reference survives later insertions, since unordered_map does not move its elements, but
    // not the removal of this entry by Sweep.
    return it->second;
}

void GpuMeshes::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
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
        // Missing normals point up and missing texture coordinates are zero, so every vertex fills
        // its eight floats.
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // A vertex takes 32 bytes: position at byte 0, normal at 12 and texture coordinates at 24, for
    // attributes 0, 1 and 2.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // The index buffer stays bound until here because that binding is recorded in the vertex
    // array.
    glBindVertexArray(0);
    e.indexCount = static_cast<GLsizei>(mesh.indices.size());
    if (!mesh.vertices.empty()) {
        Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
        // The sphere encloses the bounding box: bounds from -1 to 1 on each axis give centre 0 and
        // radius about 1.73. A mesh without vertices keeps radius 0.
        e.center = (lo + hi) * 0.5f;
        e.radius = Vector3::Distance(lo, hi) * 0.5f;
    }
    return e;
}

void GpuMeshes::Free(Entry& e) {
    glDeleteVertexArrays(1, &e.vao);
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ibo);
    e = {};
}

}  // namespace engine::gl
