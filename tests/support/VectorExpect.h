// Assertions on 2D vectors within a tolerance, for tests of placement and steering arithmetic.
#pragma once

#include <gtest/gtest.h>

#include "runtime/engine/math/Vector2.h"

namespace support {

inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace support
