// Where the roster places AI snakes: always inside the bounds, on the square ring around the centre when
// the ring fits, on the asked side when that side is there, whatever centre, radii and bounds are given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/battle/FakeAIManager.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {
namespace {

// Draws many points from the roster's two placing functions and checks each against the geometry
// asked for. GetOutsidePos is tried first with random bounds and radii through Place, which works
// in tiles, then with its default bounds and radii around centres at and beyond the map's edge.
// GetInsideCirclePos is tried in world units with circles that conflict or have no area. Each test
// seeds the random source first, so a failing draw can be repeated.
constexpr float kEpsilon = 1e-3f;  // tiles

struct Placed {
    float x, y;  // tiles
};

// Only the centre is scaled to world units; bounds and radii go in as tiles. The returned point is
// in world units and is divided back, so callers compare in tiles throughout.
Placed Place(float cx, float cy, float minX, float minY, float maxX, float maxY, int dir, float iner, float outer) {
    const BattleTuning& tuning = BattleTuning::Instance();
    const engine::Vector3 centre(cx * tuning.MapXScale, cy * tuning.MapYScale, 0.0f);
    const engine::Vector2 at = FakeAIManager::GetOutsidePos(centre, minX, minY, maxX, maxY, dir, iner, outer);
    return {at.x / tuning.MapXScale, at.y / tuning.MapYScale};
}

TEST(RosterPlacement, APointIsAlwaysInsideTheBoundsAndOnTheRingWhenTheRingFits) {
    engine::Random::InitState(11);
    const auto range = [](float a, float b) { return engine::Random::Range(a, b); };
    // The ranges include awkward input on purpose: bounds of almost no width, a centre up to 8
    // tiles outside them, a negative inner radius, an outer radius below the inner one, and a dir
    // outside 0 to 3.
    for (int i = 0; i < 5000; ++i) {
        const float minX = range(-5.0f, 10.0f), minY = range(-5.0f, 10.0f);
        const float maxX = minX + range(0.0f, 20.0f), maxY = minY + range(0.0f, 20.0f);
        const float cx = range(minX - 8.0f, maxX + 8.0f), cy = range(minY - 8.0f, maxY + 8.0f);
        const float iner = range(-1.0f, 5.0f), outer = range(-2.0f, 8.0f);
        const int dir = engine::Random::Range(-1, 5);
        const Placed p = Place(cx, cy, minX, minY, maxX, maxY, dir, iner, outer);
        SCOPED_TRACE(::testing::Message() << "bounds " << minX << ".." << maxX << " x " << minY << ".." << maxY << " centre "
                                          << cx << "," << cy << " radii " << iner << "/" << outer << " dir " << dir);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_TRUE(p.x >= minX - kEpsilon && p.x <= maxX + kEpsilon) << p.x;
        EXPECT_TRUE(p.y >= minY - kEpsilon && p.y <= maxY + kEpsilon) << p.y;
        // A negative inner radius counts as 0.
        const float r = std::max(iner, 0.0f);
        // Only a ring that lies wholly inside the bounds and has some width promises a distance
        // and a side; otherwise staying inside the bounds is the sole demand.
        const bool ringFits = outer > r + 0.01f && cx - outer >= minX && cx + outer <= maxX && cy - outer >= minY &&
                              cy + outer <= maxY;
        if (!ringFits) continue;
        const float dx = p.x - cx, dy = p.y - cy;
        // The ring is square, so the larger of the two offsets is the distance: dx 3 and dy -1
        // make 3.
        const float distance = std::max(std::abs(dx), std::abs(dy));
        EXPECT_TRUE(distance >= r - kEpsilon && distance <= outer + kEpsilon) << distance;
        // 0 and 1 are the low and high x sides, 2 and 3 the same for y. With r = 2 and dir 0, dx
        // must be -2 or less.
        switch (dir) {
            case 0: EXPECT_LE(dx, -r + kEpsilon); break;
            case 1: EXPECT_GE(dx, r - kEpsilon); break;
            case 2: EXPECT_LE(dy, -r + kEpsilon); break;
            case 3: EXPECT_GE(dy, r - kEpsilon); break;
            default: break;
        }
    }
}

TEST(RosterPlacement, ARingCutOffByTheMapEdgeDrawsFromTheBandsLeft) {
    const BattleTuning& tuning = BattleTuning::Instance();
    const float last = static_cast<float>(tuning.MapHorizontalCount - 1);
    struct Case {
        float cx, cy;  // tiles
    };
    // Corners (two sides gone), an edge (one side gone), and centres beyond the map.
    const Case cases[] = {{1.0f, 1.0f}, {last, last}, {1.0f, 7.0f}, {7.0f, last}, {-20.0f, -20.0f}, {40.0f, 7.0f}};
    engine::Random::InitState(3);
    for (const Case& c : cases) {
        // The asked side may be missing: from centre (1, 1), dir 0 would need x at -1 or lower
        // while the bounds start at 1, so the point must come from another band.
        for (int dir = -1; dir < 4; ++dir) {
            for (int draw = 0; draw < 50; ++draw) {
                const engine::Vector2 at = FakeAIManager::GetOutsidePos(
                    engine::Vector3(c.cx * tuning.MapXScale, c.cy * tuning.MapYScale, 0.0f), dir);
                const float x = at.x / tuning.MapXScale, y = at.y / tuning.MapYScale;
                SCOPED_TRACE(::testing::Message() << "centre " << c.cx << "," << c.cy << " dir " << dir);
                EXPECT_TRUE(x >= 1.0f - kEpsilon && x <= last + kEpsilon) << x;
                EXPECT_TRUE(y >= 1.0f - kEpsilon && y <= last + kEpsilon) << y;
                const bool insideMap = c.cx >= 1.0f && c.cx <= last && c.cy >= 1.0f && c.cy <= last;
                if (insideMap) {
                    // 2 tiles is the default inner radius. It is demanded only for a centre on the
                    // map; for the others just the bounds are checked.
                    EXPECT_GE(std::max(std::abs(x - c.cx), std::abs(y - c.cy)), 2.0f - kEpsilon);
                }
            }
        }
    }
}

TEST(RosterPlacement, ASurvivalPointLiesInsideTheCircleThatKillsWhateverElseIsAsked) {
    using Circle = FakeAIManager::SpawnCircle;
    struct Case {
        const char* name;
        Circle kills;
        Circle prefer;
        engine::Vector3 avoid;
        float avoidRadius;
    };
    // In the second row the centres lie about 6109 apart and 6109 + 6144 exceeds 7680, so the
    // preferred area reaches outside. In the third they lie about 11314 apart, far more than 2048
    // + 512, so no point can satisfy both.
    const Case cases[] = {
        {"the whole map", {{7680.0f, 7680.0f}, 7680.0f}, {{7680.0f, 7680.0f}, 7680.0f}, {7680.0f, 7680.0f, 0.0f}, 1024.0f},
        {"an announced area reaching out of the circle", {{7680.0f, 7680.0f}, 7680.0f}, {{12000.0f, 12000.0f}, 6144.0f}, {}, 1024.0f},
        {"a preferred area apart from it", {{4000.0f, 4000.0f}, 2048.0f}, {{12000.0f, 12000.0f}, 512.0f}, {}, 0.0f},
        {"the player covering the whole circle", {{5000.0f, 5000.0f}, 1536.0f}, {}, {5000.0f, 5000.0f, 0.0f}, 4096.0f},
        {"a circle smaller than a tile", {{3000.0f, 9000.0f}, 300.0f}, {}, {}, 1024.0f},
        {"a circle without area", {{3000.0f, 9000.0f}, 0.0f}, {}, {}, 1024.0f},
    };
    engine::Random::InitState(3);
    for (const Case& c : cases) {
        for (int i = 0; i < 200; ++i) {
            const engine::Vector2 at = FakeAIManager::GetInsideCirclePos(c.kills, c.prefer, c.avoid, c.avoidRadius);
            const engine::Vector2 d = at - c.kills.Centre;
            // Comparing squares needs no root. With radius 0 only the exact centre passes.
            ASSERT_LE(d.x * d.x + d.y * d.y, c.kills.Radius * c.kills.Radius) << c.name;
        }
    }
}

}  // namespace
}  // namespace qk::main
