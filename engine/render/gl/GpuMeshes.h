#pragma once
#include <GL/glew.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine::gl {

// Vertex arrays of the meshes drawn so far. Meshes are shared and immutable, so each is uploaded
// once; a mesh whose last owner let it go is freed on the next sweep.
class GpuMeshes {
public:
    struct Entry {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        Vector3 center;  // local bounding sphere, for culling
        float radius = 0;
        Vector3 boundsMin, boundsMax;  // local box
        // A closed surface's facing (+1 outward by its winding, -1 inward), 0 for an open one,
        // whose back faces may be what is meant to be seen.
        int closedFacing = 0;
        std::weak_ptr<const Mesh> source;
    };

    GpuMeshes();
    ~GpuMeshes();
    GpuMeshes(const GpuMeshes&) = delete;
    GpuMeshes& operator=(const GpuMeshes&) = delete;

    // The upload of mesh; null is the unit box that renderers without a mesh draw scaled.
    const Entry& Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees uploads whose mesh no longer exists.
    void Sweep();
    size_t size() const { return _entries.size(); }
    // +1 or -1 when every edge of the mesh is shared by exactly two triangles that run it in
    // opposite directions (by the sign of the enclosed volume), else 0.
    static int ClosedFacing(const Mesh& mesh);

private:
    static Entry Upload(const Mesh& mesh);
    static void Free(Entry& e);

    std::shared_ptr<const Mesh> _unitBox;
    std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace engine::gl
