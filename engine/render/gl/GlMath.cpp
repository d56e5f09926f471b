/*
 * Builds projection, view and normal matrices for column vectors, with translation in the last
 * column. The projections expect a view space that looks down -z, which View provides by mirroring
 * z after undoing the eye's pose. The code counts on a new Matrix4x4 being the identity and sets
 * only the entries that differ. Both inverses answer a matrix that cannot be inverted with zeros.
 */
#include "engine/render/gl/GlMath.h"

#include <cmath>

namespace engine::gl {

Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float n, float f) {
    // The cotangent of half the angle: 90 degrees gives 1, so a point 5 ahead and 5 up lands on
    // the top edge.
    const float t = 1.0f / std::tan(verticalFovDegrees * 0.5f * 3.14159265f / 180.0f);
    Matrix4x4 p;
    p.m[0][0] = t / aspect;
    p.m[1][1] = t;
    // These two terms send the near plane to -1 and the far plane to 1 after the divide by w, so n
    // and f must differ. With n = 1 and f = 3 they are -2 and -3: z = -1 gives (2 - 3) / 1 = -1,
    // and z = -3 gives (6 - 3) / 3 = 1.
    p.m[2][2] = -(f + n) / (f - n);
    p.m[2][3] = -2 * f * n / (f - n);
    // Makes w the distance in front of the eye, which is what shrinks far things.
    p.m[3][2] = -1;
    p.m[3][3] = 0;
    return p;
}

Matrix4x4 Orthographic(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    // Scale and offset together map l..r to -1..1. For 0..800 they are 0.0025 and -1, so x = 800
    // gives 1.
    o.m[0][0] = 2 / (r - l);
    o.m[1][1] = 2 / (t - b);
    o.m[2][2] = -2 / (f - n);
    o.m[0][3] = -(r + l) / (r - l);
    o.m[1][3] = -(t + b) / (t - b);
    o.m[2][3] = -(f + n) / (f - n);
    return o;
}

Matrix4x4 View(Vector3 position, Quaternion rotation) {
    Matrix4x4 inv = InverseAffine(Matrix4x4::TRS(position, rotation, Vector3::one()));
    Matrix4x4 mirror;
    // The mirror is applied last, so a point 5 ahead of the eye, at +5 in its own space, ends at z
    // = -5.
    mirror.m[2][2] = -1;
    return mirror * inv;
}

Matrix4x4 InverseAffine(const Matrix4x4& m) {
    Matrix4x4 r;
    if (Matrix4x4::InverseAffine(m, r)) return r;
    for (auto& row : r.m)
        for (float& v : row) v = 0;
    return r;
}

Matrix4x4 Inverse(const Matrix4x4& mat) {
    float a[16], inv[16];
    for (int i = 0; i < 16; ++i) a[i] = mat.m[i / 4][i % 4];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // inv holds the adjugate, so the first row of the matrix times its first column gives the
    // determinant. For a diagonal of four 2s, inv[0] is 8, det is 2 * 8 = 16, and the inverse's
    // entry is 8 / 16 = 0.5.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i / 4][i % 4] = det != 0 ? inv[i] / det : 0;
    return r;
}

Matrix4x4 NormalMatrix(const Matrix4x4& m) {
    Matrix4x4 inv = InverseAffine(m);
    Matrix4x4 n;
    // Copies with the indices swapped, which transposes, and leaves the translation out. A scale
    // of 2 along x becomes 0.5 here, so transformed normals may need normalising.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) n.m[i][j] = inv.m[j][i];
    return n;
}

}  // namespace engine::gl
