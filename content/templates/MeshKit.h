#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

// A cross-section in the x-y plane, convex and going round counter-clockwise
// seen from -z.
using Profile = std::vector<engine::Vector2>;

// How a part's texture coordinates are made. Planar: from the position, so a
// texture tiles every `tile` units whatever the part's size (scenery). Zone:
// every vertex at one row of a colour table (a livery's body, stripe, roof and
// underframe rows).
struct Uv {
    enum Kind { Planar, Zone } kind = Planar;
    float value = 4;  // tile size, or the row's v
    static Uv Tile(float units) { return {Planar, units}; }
    static Uv Row(int row, int rows) { return {Zone, (static_cast<float>(row) + 0.5f) / static_cast<float>(rows)}; }
};

// Rows of a livery's colour table.
enum PaintRow { kBodyRow, kStripeRow, kRoofRow, kUnderRow, kPaintRows };
inline Uv Paint(PaintRow row) { return Uv::Row(row, kPaintRows); }

// Collects the parts of one look (one material) into a single mesh: a car's
// paint, its dark details, a chunk's trees are each one draw.
class MeshKit {
public:
    // Faces of a box, by the axis they face along.
    enum BoxFaces { kPlusX = 1, kMinusX = 2, kPlusY = 4, kMinusY = 8, kPlusZ = 16, kMinusZ = 32, kAllFaces = 63 };
    // A box centred at c; faces leaves out those nobody sees (a sleeper's underside on the ballast).
    MeshKit& Box(engine::Vector3 c, engine::Vector3 size, Uv uv = {}, int faces = kAllFaces);
    // The profile swept along z from z0 to z1, offset by at; caps close the ends.
    MeshKit& Extrude(const Profile& p, float z0, float z1, Uv uv = {}, bool capFront = true, bool capBack = true,
                     engine::Vector3 at = {});
    // The same, the faces wholly above y = split in a second colour (a roof over
    // painted sides).
    MeshKit& Extrude(const Profile& p, float z0, float z1, Uv lower, Uv upper, float split, bool capFront = true,
                     bool capBack = true);
    // A cylinder around axis (0 x, 1 y, 2 z), capped.
    MeshKit& Cylinder(engine::Vector3 c, float radius, float length, int axis, Uv uv = {}, int segments = 12);
    // A flat convex polygon at depth z facing along -z (front) or +z.
    MeshKit& Cap(const Profile& p, float z, bool front, Uv uv = {}, engine::Vector3 at = {});
    // A box whose x-y section has its corners cut by bevel, swept along z.
    MeshKit& BevelBox(engine::Vector3 c, engine::Vector3 size, float bevel, Uv uv = {});
    // A square bar of the given thickness from a to b (pantograph arms, rods,
    // braces).
    MeshKit& Beam(engine::Vector3 a, engine::Vector3 b, float thickness, Uv uv = {});
    // Consecutive sections (profiles of one vertex count) at depths zs joined by flat quads:
    // a shape that narrows or lowers along z, such as a streamlined nose. keep(segment, edge)
    // chooses the quads this kit takes (edge i runs from vertex i to vertex i + 1), so the glass
    // and the paint of one loft go to two kits; with capFront the first section is closed too.
    MeshKit& Loft(const std::vector<Profile>& sections, const std::vector<float>& zs, Uv uv,
                  const std::function<bool(size_t segment, size_t edge)>& keep, bool capFront = false);
    // Another mesh copied in at an offset.
    MeshKit& Add(const engine::Mesh& m, engine::Vector3 offset, Uv uv = {});

    bool empty() const { return _mesh.vertices.empty(); }
    std::shared_ptr<const engine::Mesh> Build() const { return std::make_shared<engine::Mesh>(_mesh); }

private:
    void Quad(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Vector3 d, engine::Vector3 n,
              const Uv& uv, const engine::Vector3* normals = nullptr);
    MeshKit& Sweep(const Profile& p, float z0, float z1, Uv uv, Uv upper, float split, bool capFront, bool capBack,
                   engine::Vector3 at);
    engine::Vector2 UvAt(engine::Vector3 p, engine::Vector3 n, const Uv& uv) const;

    engine::Mesh _mesh;
};

// A car body's section: straight sides up to the cant rail, then a roof arched
// over rise.
Profile ArchedProfile(float width, float height, float rise, int segments = 6);
// A rectangle with its corners cut by bevel.
Profile BevelledProfile(float width, float height, float bevel);
// The part of a convex profile on one side of a line x = v (axis 0) or y = v
// (axis 1).
Profile Clip(const Profile& p, int axis, float v, bool keepAbove);

}  // namespace content
