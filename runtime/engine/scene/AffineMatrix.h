// A 3x4 affine matrix (rotation, scale and shear in the first three columns, translation in the
// fourth): the cached local-to-world transform of a Transform, and what renderers draw with.
#pragma once

#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Vector3.h"

namespace engine {

struct AffineMatrix {
    // m[row][column]; a point p maps to (row . (p, 1)) for each row.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static constexpr AffineMatrix Identity() { return {}; }
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static AffineMatrix TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    // Direction or offset: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    constexpr Vector3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }

    // this * other: applies `other` first.
    AffineMatrix operator*(const AffineMatrix& other) const;
    // The inverse; a singular matrix (a zero scale somewhere) gives the matrix that maps every point
    // to the origin, so that callers get a defined, harmless result.
    AffineMatrix Inverse() const;
};

}  // namespace engine
