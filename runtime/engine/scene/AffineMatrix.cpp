// Building, composing and inverting affine matrices.
#include "runtime/engine/scene/AffineMatrix.h"

#include <cmath>

namespace engine {

// Scale multiplies whole columns, so a point is scaled first, then rotated, then moved. The
// quaternion must have unit length, or the rotation terms also distort sizes. A quarter turn about
// z (z = w = 0.7071) makes the first column (0, scale.x, 0), sending x to y.
AffineMatrix AffineMatrix::TRS(Vector3 position, Quaternion q, Vector3 scale) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    AffineMatrix r;
    r.m[0][0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[0][1] = 2.0f * (xy - wz) * scale.y;
    r.m[0][2] = 2.0f * (xz + wy) * scale.z;
    r.m[0][3] = position.x;
    r.m[1][0] = 2.0f * (xy + wz) * scale.x;
    r.m[1][1] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[1][2] = 2.0f * (yz - wx) * scale.z;
    r.m[1][3] = position.y;
    r.m[2][0] = 2.0f * (xz - wy) * scale.x;
    r.m[2][1] = 2.0f * (yz + wx) * scale.y;
    r.m[2][2] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[2][3] = position.z;
    return r;
}

// The product applies `o` first, then this matrix. The fourth row is not stored but taken as 0, 0,
// 0, 1.
AffineMatrix AffineMatrix::operator*(const AffineMatrix& o) const {
    AffineMatrix r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        }
        // That implied 1 lets this matrix's translation through, and only in the last column.
        r.m[i][3] += m[i][3];
    }
    return r;
}

AffineMatrix AffineMatrix::Inverse() const {
    // Inverse of the linear part by cofactors, then the translation moved back through it.
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    // The three cofactors serve twice: here for the determinant and below as the first column of
    // the inverse.
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    AffineMatrix r;
    // A flattened matrix, such as one with a zero scale on an axis, has no inverse and yields all
    // zeros, which sends every point to the origin. Uniform scales below about 0.0001 also land
    // here, as the determinant is their cube.
    if (std::fabs(det) < 1e-12f) {
        for (auto& row : r.m)
            for (float& v : row) v = 0.0f;
        return r;
    }
    const float inv = 1.0f / det;
    r.m[0][0] = c00 * inv;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.m[1][0] = c01 * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r.m[2][0] = c02 * inv;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    for (int i = 0; i < 3; ++i) {
        // Needs the finished linear part of r. For scale 2 and translation 5 it gives -(0.5 x 5) =
        // -2.5, so 1 maps to 7 and back to 3.5 - 2.5 = 1.
        r.m[i][3] = -(r.m[i][0] * m[0][3] + r.m[i][1] * m[1][3] + r.m[i][2] * m[2][3]);
    }
    return r;
}

}  // namespace engine
