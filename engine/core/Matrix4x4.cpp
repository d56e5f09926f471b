/*
 * Builds, combines, applies and inverts transform matrices whose upper 3x3 part holds rotation and
 * scale and whose last column holds translation. The point, vector and inverse functions read only
 * the top three rows, so they are meant for matrices whose bottom row is 0, 0, 0, 1, as TRS
 * produces.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    // Each column is an axis scaled and then rotated, so a point is scaled first, rotated next and
    // moved last.
    Vector3 cx = r * Vector3(s.x, 0, 0), cy = r * Vector3(0, s.y, 0), cz = r * Vector3(0, 0, s.z);
    out.m[0][0] = cx.x; out.m[1][0] = cx.y; out.m[2][0] = cx.z;
    out.m[0][1] = cy.x; out.m[1][1] = cy.y; out.m[2][1] = cy.z;
    out.m[0][2] = cz.x; out.m[1][2] = cz.y; out.m[2][2] = cz.z;
    out.m[0][3] = t.x; out.m[1][3] = t.y; out.m[2][3] = t.z;
    return out;
}

// The right-hand matrix acts first: (A * B) applied to p equals A applied to B applied to p.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, as suits directions and offsets; scale still changes the
// length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

bool Matrix4x4::InverseAffine(const Matrix4x4& m, Matrix4x4& out) {
    const float(&a)[4][4] = m.m;
    // These three cofactors serve twice: they expand the determinant and, once divided by it, form
    // the first column of the inverse.
    const float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    // Only an exact zero counts as singular, so a very small scale still gets through. The finite
    // check also rejects NaN.
    if (det == 0.0f || !std::isfinite(det)) return false;
    const float inv = 1.0f / det;
    Matrix4x4 r;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // Undoes the translation in the inverted axes: scale 2 with offset 6 on x has the inverse 0.5
    // * x - 3.
    for (int i = 0; i < 3; ++i) r.m[i][3] = -(r.m[i][0] * a[0][3] + r.m[i][1] * a[1][3] + r.m[i][2] * a[2][3]);
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0.0f;
    r.m[3][3] = 1.0f;
    // Writing the result only now lets out be the same matrix as m.
    out = r;
    return true;
}

// Exact comparison without tolerance, so a matrix containing NaN does not equal itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m[i][j] != o.m[i][j]) return false;
    return true;
}

}  // namespace engine
