/*
 * Builds a mesh by appending shapes to one vertex and index list, with each shape returning the
 * kit so calls can be chained. Sweep, Box, Beam and Loft send their faces through Quad, flat ends
 * go through Cap, and ready-made meshes come in through Add. Quad and Cap fix the winding from the
 * normal they are given, so a shape must above all supply the right normal. Profiles are closed
 * outlines in x and y, listed counter-clockwise, whose last point joins the first.
 */
#include "content/templates/MeshKit.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

constexpr float kPi = 3.14159265f;
// Neighbouring faces of a sweep closer than this share their normals, so a roof
// reads round while a side meeting the roof keeps its edge.
constexpr float kSmoothCos = 0.8f;

// Turns the edge a quarter clockwise, which points outwards on a counter-clockwise outline: a
// bottom edge from (-1, 0) to (1, 0) gives (0, -1). An outline listed the other way round would
// get normals facing inwards.
Vector2 EdgeNormal(Vector2 a, Vector2 b) { return Vector2(b.y - a.y, a.x - b.x).normalized(); }

}  // namespace

// A Zone gives the whole face one fixed point, so it takes a single row of the livery table.
// Otherwise the position is projected along the normal's largest axis, with ties going to y and
// then x, and uv.value is the length of one texture repeat: with 2, a position of 3 maps to 1.5.
Vector2 MeshKit::UvAt(Vector3 p, Vector3 n, const Uv& uv) const {
    if (uv.kind == Uv::Zone) return {0.5f, uv.value};
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // The lower limit keeps a zero size from dividing by zero.
    const float k = 1.0f / std::max(uv.value, 0.01f);
    if (ay >= ax && ay >= az) return {p.x * k, p.z * k};
    if (ax >= az) return {p.z * k, p.y * k};
    return {p.x * k, p.y * k};
}

// Corners must go round the face in order, either way. Each quad has four vertices of its own, so
// neighbours can differ in normal and texture. n always decides projection and winding; normals,
// if given, must hold four entries and replaces only the stored shading normals.
void MeshKit::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n, const Uv& uv, const Vector3* normals) {
    Vector3 corners[4] = {a, b, c, d};
    Vector3 ns[4] = {n, n, n, n};
    if (normals) std::copy(normals, normals + 4, ns);
    auto base = static_cast<uint32_t>(_mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
        _mesh.vertices.push_back(corners[i]);
        _mesh.normals.push_back(ns[i]);
        _mesh.uv.push_back(UvAt(corners[i], n, uv));
    }
    static constexpr uint32_t kAsGiven[6] = {0, 1, 2, 0, 2, 3}, kFlipped[6] = {0, 2, 1, 0, 3, 2};
    // With a (0, 0, 0), b (1, 0, 0) and c (1, 1, 0) the cross product points to +z. If n is -z the
    // dot product is -1, and the flipped order is used.
    const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0;
    for (uint32_t i : flip ? kFlipped : kAsGiven) _mesh.indices.push_back(base + i);
}

// c is the box's centre, and faces is a bit mask, so sides that will never be seen can be left
// out.
MeshKit& MeshKit::Box(Vector3 c, Vector3 size, Uv uv, int faces) {
    const Vector3 h = size * 0.5f;
    // Turns signs into corners: for size (2, 4, 6) around the origin, P(1, -1, -1) is (1, -2, -3).
    auto P = [&](float x, float y, float z) { return Vector3(c.x + x * h.x, c.y + y * h.y, c.z + z * h.z); };
    if (faces & kPlusX) Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), {1, 0, 0}, uv);
    if (faces & kMinusX) Quad(P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), {-1, 0, 0}, uv);
    if (faces & kPlusY) Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), {0, 1, 0}, uv);
    if (faces & kMinusY) Quad(P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), {0, -1, 0}, uv);
    if (faces & kPlusZ) Quad(P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), {0, 0, 1}, uv);
    if (faces & kMinusZ) Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), {0, 0, -1}, uv);
    return *this;
}

MeshKit& MeshKit::Extrude(const Profile& p, float z0, float z1, Uv uv, bool capFront, bool capBack, Vector3 at) {
    // No real outline reaches a split this high, so every side takes the first uv.
    return Sweep(p, z0, z1, uv, uv, 1e9f, capFront, capBack, at);
}

MeshKit& MeshKit::Extrude(const Profile& p, float z0, float z1, Uv lower, Uv upper, float split, bool capFront,
                          bool capBack) {
    return Sweep(p, z0, z1, lower, upper, split, capFront, capBack, {});
}

// Draws the outline's sides between z0 and z1. Fewer than three points add nothing.
MeshKit& MeshKit::Sweep(const Profile& p, float z0, float z1, Uv uv, Uv upper, float split, bool capFront, bool capBack,
                        Vector3 at) {
    const size_t n = p.size();
    if (n < 3) return *this;
    std::vector<Vector2> edge(n);
    for (size_t i = 0; i < n; ++i) edge[i] = EdgeNormal(p[i], p[(i + 1) % n]);
    // Gives edge e's normal at the corner it shares with a neighbour. Below about 37 degrees apart
    // the two are averaged, and both faces arrive at the same result, so shading runs on smoothly.
    // The 45 degree edges of BevelledProfile have a cosine of 0.707, under 0.8, and stay sharp.
    auto corner = [&](size_t e, size_t neighbour) {
        Vector2 a = edge[e], b = edge[neighbour];
        if (a.x * b.x + a.y * b.y < kSmoothCos) return a;
        return Vector2(a.x + b.x, a.y + b.y).normalized();
    };
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vector2 na = corner(i, (i + n - 1) % n), nb = corner(i, j);
        const Vector3 ns[4] = {{na.x, na.y, 0}, {na.x, na.y, 0}, {nb.x, nb.y, 0}, {nb.x, nb.y, 0}};
        // Both ends must reach the split, so an edge that crosses it keeps the lower uv; a clean
        // change needs outline points at that height. The small tolerance absorbs rounding, and
        // heights are compared before at is added.
        const bool above = p[i].y >= split - 1e-4f && p[j].y >= split - 1e-4f;
        Quad(at + Vector3(p[i].x, p[i].y, z0), at + Vector3(p[i].x, p[i].y, z1), at + Vector3(p[j].x, p[j].y, z1),
             at + Vector3(p[j].x, p[j].y, z0), {edge[i].x, edge[i].y, 0}, above ? upper : uv, ns);
    }
    // The front is the smaller z whichever way z0 and z1 are given. Both caps use the lower uv,
    // even with a split.
    if (capFront) Cap(p, std::min(z0, z1), true, uv, at);
    if (capBack) Cap(p, std::max(z0, z1), false, uv, at);
    return *this;
}

// Fills the outline with a fan of triangles from its first point, so the outline should be convex:
// 8 points give 6 triangles. The vertices are new ones, which keeps the cap flat-shaded beside
// smooth sides.
MeshKit& MeshKit::Cap(const Profile& p, float z, bool front, Uv uv, Vector3 at) {
    if (p.size() < 3) return *this;
    const Vector3 n(0, 0, front ? -1.0f : 1.0f);
    auto base = static_cast<uint32_t>(_mesh.vertices.size());
    for (const Vector2& v : p) {
        Vector3 q = at + Vector3(v.x, v.y, z);
        _mesh.vertices.push_back(q);
        _mesh.normals.push_back(n);
        _mesh.uv.push_back(UvAt(q, n, uv));
    }
    for (uint32_t i = 1; i + 1 < p.size(); ++i) {
        Vector3 a = _mesh.vertices[base], b = _mesh.vertices[base + i], c = _mesh.vertices[base + i + 1];
        const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), n) < 0;
        _mesh.indices.insert(_mesh.indices.end(), {base, base + (flip ? i + 1 : i), base + (flip ? i : i + 1)});
    }
    return *this;
}

MeshKit& MeshKit::Cylinder(Vector3 c, float radius, float length, int axis, Uv uv, int segments) {
    return Add(*Mesh::Cylinder(radius, length, axis, segments), c, uv);
}

MeshKit& MeshKit::BevelBox(Vector3 c, Vector3 size, float bevel, Uv uv) {
    Profile p = BevelledProfile(size.x, size.y, bevel);
    // The profile stands on y 0, so it is lowered by half its height to centre the box on c. Only
    // the four edges running along z are bevelled.
    return Extrude(p, -size.z * 0.5f, size.z * 0.5f, uv, true, true, {c.x, c.y - size.y * 0.5f, c.z});
}

// A square bar from a to b with four sides and open ends, so the ends should sit inside other
// parts.
MeshKit& MeshKit::Beam(Vector3 a, Vector3 b, float thickness, Uv uv) {
    const Vector3 d = (b - a).normalized();
    // Close to vertical, the cross product with up shrinks towards zero and gives no dependable
    // direction, so the x axis stands in for it.
    const Vector3 side = std::fabs(d.y) < 0.9f ? Vector3::Cross(d, Vector3::up()).normalized() : Vector3(1, 0, 0);
    const Vector3 up = Vector3::Cross(side, d).normalized();
    const float h = thickness * 0.5f;
    auto P = [&](Vector3 end, float s, float u) { return end + side * (s * h) + up * (u * h); };
    Quad(P(a, 1, -1), P(b, 1, -1), P(b, 1, 1), P(a, 1, 1), side, uv);
    Quad(P(a, -1, -1), P(a, -1, 1), P(b, -1, 1), P(b, -1, -1), side * -1.0f, uv);
    Quad(P(a, -1, 1), P(a, 1, 1), P(b, 1, 1), P(b, -1, 1), up, uv);
    Quad(P(a, -1, -1), P(b, -1, -1), P(b, 1, -1), P(a, 1, -1), up * -1.0f, uv);
    return *this;
}

// Joins point i of each section to point i of the next, so sections need equal counts and matching
// starting points. keep is called for each band and edge, and false leaves a hole. If a later pair
// doesn't match, the work stops there with the earlier bands already added and no cap.
MeshKit& MeshKit::Loft(const std::vector<Profile>& sections, const std::vector<float>& zs, Uv uv,
                       const std::function<bool(size_t, size_t)>& keep, bool capFront) {
    if (sections.size() < 2 || zs.size() != sections.size()) return *this;
    for (size_t s = 0; s + 1 < sections.size(); ++s) {
        const Profile &p = sections[s], &q = sections[s + 1];
        if (p.size() != q.size() || p.size() < 3) return *this;
        Vector2 centre;
        for (const Vector2& v : p) centre = centre + v * (1.0f / static_cast<float>(p.size()));
        for (size_t i = 0; i < p.size(); ++i) {
            if (!keep(s, i)) continue;
            const size_t j = (i + 1) % p.size();
            const Vector3 a(p[i].x, p[i].y, zs[s]), b(p[j].x, p[j].y, zs[s]);
            const Vector3 c(q[j].x, q[j].y, zs[s + 1]), d(q[i].x, q[i].y, zs[s + 1]);
            // Across the quad's diagonals, turned away from the section's middle.
            Vector3 n = Vector3::Cross(c - a, d - b).normalized();
            // Points from the section's average point to the middle of the edge, and the normal is
            // turned to agree with it. This relies on sections that bulge outwards around their
            // middle.
            const Vector3 out = (a + b) * 0.5f - Vector3(centre.x, centre.y, zs[s]);
            if (Vector3::Dot(n, out) < 0) n = n * -1.0f;
            Quad(a, b, c, d, n, uv);
        }
    }
    if (capFront) {
        // Sections may be listed in either z direction; the cap goes on the end with the smaller
        // z, since a front cap faces -z.
        const size_t first = zs.front() < zs.back() ? 0 : sections.size() - 1;
        Cap(sections[first], zs[first], true, uv);
    }
    return *this;
}

// Copies positions and normals but recomputes texture coordinates from the moved position,
// ignoring the source's own. The mesh needs a normal for every vertex. Indices shift by the
// vertices already present: after 24 of them, index 5 becomes 29.
MeshKit& MeshKit::Add(const engine::Mesh& m, Vector3 offset, Uv uv) {
    auto base = static_cast<uint32_t>(_mesh.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        Vector3 q = m.vertices[i] + offset;
        _mesh.vertices.push_back(q);
        _mesh.normals.push_back(m.normals[i]);
        _mesh.uv.push_back(UvAt(q, m.normals[i], uv));
    }
    for (uint32_t i : m.indices) _mesh.indices.push_back(base + i);
    return *this;
}

// height includes the arch, so the walls end at height minus rise. The loop adds only inner arch
// points, as both wall tops are added separately. Width 3, height 4, rise 1 and 4 segments give
// walls of 3, a peak at (0, 4) and 7 points in all.
Profile ArchedProfile(float width, float height, float rise, int segments) {
    const float hw = width * 0.5f, wall = height - rise;
    Profile p{{-hw, 0}, {hw, 0}, {hw, wall}};
    // An elliptic arch from one cant rail to the other.
    for (int i = 1; i < segments; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(segments);
        p.push_back({hw * std::cos(a), wall + rise * std::sin(a)});
    }
    p.push_back({-hw, wall});
    return p;
}

Profile BevelledProfile(float width, float height, float bevel) {
    // The bevel is held to half the width or height so that opposite corners can't cross. At width
    // 0.2 and height 1, a bevel of 0.3 becomes 0.1, and the top and bottom edges shrink to points.
    const float hw = width * 0.5f, b = std::min({bevel, hw, height * 0.5f});
    return {{-hw + b, 0},     {hw - b, 0},       {hw, b},           {hw, height - b},
            {hw - b, height}, {-hw + b, height}, {-hw, height - b}, {-hw, b}};
}

// Keeps the part of the outline on one side of a line, at x = v for axis 0 and y = v otherwise.
// Points on the line count as inside, and the order of points is kept. If nothing is inside the
// result is empty, which Sweep and Cap ignore.
Profile Clip(const Profile& p, int axis, float v, bool keepAbove) {
    auto coord = [axis](Vector2 q) { return axis == 0 ? q.x : q.y; };
    auto inside = [&](Vector2 q) { return keepAbove ? coord(q) >= v : coord(q) <= v; };
    Profile out;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            // The ends lie on different sides, so their coordinates differ and the divisor can't
            // be zero. Going from 1 to 3 with v at 2.5 gives t = 0.75.
            const float t = (v - coord(a)) / (coord(b) - coord(a));
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

}  // namespace content
