#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine::gl {

// Projection and view helpers for the desktop renderer. The scene is left-handed (forward is +z);
// the view matrix mirrors z so that OpenGL's right-handed clip space sees the same picture.
Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
// World to view for an eye at position looking along rotation's forward.
Matrix4x4 View(Vector3 position, Quaternion rotation);
// The inverse of a rigid or scaled affine matrix; the zero matrix when it has none.
Matrix4x4 InverseAffine(const Matrix4x4& m);
// The general inverse (the sky unprojects through it); the zero matrix when there is none.
Matrix4x4 Inverse(const Matrix4x4& m);
// The upper 3x3 of (m^-1)^T in a 4x4, for normals under non-uniform scale.
Matrix4x4 NormalMatrix(const Matrix4x4& m);

}  // namespace engine::gl
