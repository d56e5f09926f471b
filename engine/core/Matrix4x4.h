#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace engine {

// Column-vector convention: m[row][col], points transform as M * p.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    bool operator==(const Matrix4x4& o) const;
    // The inverse of an affine matrix (rotation, scale, translation); false, leaving out as it
    // was, when the matrix has none (a zero scale) or is not finite.
    static bool InverseAffine(const Matrix4x4& m, Matrix4x4& out);
};

}  // namespace engine
