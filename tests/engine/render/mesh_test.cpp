/*
 * Checks generated meshes from the numbers they hold: winding, normals, bounds, index range and
 * whether a surface counts as closed. The solid shapes go through one shared helper, which
 * compares each triangle's winding with the direction from the origin and with a stored normal.
 * The closed-surface test runs a table of meshes, among them altered copies of a box made by two
 * small helpers.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GpuMeshes.h"

using engine::Mesh;
using engine::Vector3;

namespace {

// For shapes centred on the origin and convex, every triangle must face away from the centre,
// or a renderer that culls back faces shows the inside.
void ExpectOutwardAndConsistent(const Mesh& m) {
    // A failed ASSERT leaves only this helper, not the calling test. The sizes are compared first
    // because the loop uses one index for both vertices and normals.
    ASSERT_EQ(m.vertices.size(), m.normals.size());
    ASSERT_EQ(m.vertices.size(), m.uv.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[t + k], m.vertices.size());
        Vector3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]],
                c = m.vertices[m.indices[t + 2]];
        Vector3 n = Vector3::Cross(b - a, c - a);
        // The cross product's length is twice the triangle's area. With no area it has no
        // direction, and both strict comparisons below would fail.
        if (n.sqrMagnitude() < 1e-12f) continue;  // degenerate cap corner
        Vector3 centroid = (a + b + c) / 3.0f;
        EXPECT_GT(Vector3::Dot(n, centroid), 0) << "triangle " << t / 3 << " faces inward";
        EXPECT_GT(Vector3::Dot(n, m.normals[m.indices[t]]), 0) << "normal disagrees with winding";
    }
}

}  // namespace

TEST(Mesh, PlaceholderShapesFaceOutwardWithTheirBounds) {
    // The argument is the full size, so the bounds are half of it on either side: 2, 4, 6 gives 1,
    // 2, 3. Six faces of two triangles make 12.
    auto box = Mesh::Box({2, 4, 6});
    EXPECT_EQ(box->triangleCount(), 12u);
    ExpectOutwardAndConsistent(*box);
    EXPECT_EQ(box->boundsMin(), Vector3(-1, -2, -3));
    EXPECT_EQ(box->boundsMax(), Vector3(1, 2, 3));

    for (int axis = 0; axis < 3; ++axis) {
        auto cyl = Mesh::Cylinder(0.5f, 3, axis, 12);
        ExpectOutwardAndConsistent(*cyl);
        Vector3 max = cyl->boundsMax();
        float along = axis == 0 ? max.x : axis == 1 ? max.y : max.z;
        EXPECT_NEAR(along, 1.5f, 1e-5f) << "axis " << axis;
    }

    // A flat sheet has no inside to face away from, so its winding is compared with the up
    // direction instead of going through the helper.
    auto plane = Mesh::Plane(10, 20);
    EXPECT_EQ(plane->triangleCount(), 2u);
    Vector3 a = plane->vertices[plane->indices[0]], b = plane->vertices[plane->indices[1]],
            c = plane->vertices[plane->indices[2]];
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0);
}

TEST(Mesh, CombineOffsetsPartsAndRebasesIndices) {
    auto box = Mesh::Box({1, 1, 1});
    // The null part adds nothing: two boxes of 12 triangles give 24. The second box reaches 10 +
    // 0.5 = 10.5 along z.
    auto both = Mesh::Combine({{box, {0, 0, 0}}, {box, {0, 0, 10}}, {nullptr, {}}});
    EXPECT_EQ(both->triangleCount(), 24u);
    EXPECT_EQ(both->boundsMax(), Vector3(0.5f, 0.5f, 10.5f));
    for (uint32_t i : both->indices) ASSERT_LT(i, both->vertices.size());
}

namespace {
std::shared_ptr<const Mesh> Reversed(const Mesh& m) {
    auto r = std::make_shared<Mesh>(m);
    // Swapping two corners of a triangle reverses its winding; the stored normals stay as they
    // were.
    for (size_t t = 0; t < r->indices.size(); t += 3) std::swap(r->indices[t + 1], r->indices[t + 2]);
    return r;
}
std::shared_ptr<const Mesh> WithoutLastTriangle(const Mesh& m) {
    auto r = std::make_shared<Mesh>(m);
    r->indices.resize(r->indices.size() - 3);
    return r;
}
}  // namespace

// The renderer leaves out back faces only of closed surfaces: an open one (a sign, a hole left
// for a windscreen) may be meant to be seen from behind.
TEST(Mesh, OnlyClosedSurfacesAreTakenForCulling) {
    const auto box = Mesh::Box({2, 1, 3});
    const struct {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        // 1 means closed and wound outward, -1 closed and wound inward, 0 open.
        int facing;
    } cases[] = {
        {"box", box, 1},
        {"cylinder", Mesh::Cylinder(0.5f, 2, 2, 12), 1},
        {"two boxes joined", Mesh::Combine({{box, {0, 0, 0}}, {box, {5, 0, 0}}}), 1},
        {"box turned inside out", Reversed(*box), -1},
        {"box with a face missing", WithoutLastTriangle(*box), 0},
        {"plane", Mesh::Plane(2, 2), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::gl::GpuMeshes::ClosedFacing(*c.mesh), c.facing) << c.name;
}
