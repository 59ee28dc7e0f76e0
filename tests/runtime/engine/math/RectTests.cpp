// Rect edges: the minimum edges are inside, the maximum edges outside, so that touching rects do
// not overlap.
#include <gtest/gtest.h>

#include "runtime/engine/math/Rect.h"

namespace engine {
namespace {

TEST(Rect, ContainsAndOverlapsAtTheEdges) {
    const Rect r = Rect::MinMaxRect(-1, 2, 3, 4);
    // MinMaxRect takes two corners, while the constructor takes a corner and a size: 3 - (-1) = 4
    // wide and 4 - 2 = 2 high.
    EXPECT_EQ(r, Rect(-1, 2, 4, 2));
    EXPECT_EQ(r.Center(), Vector2(1, 3));
    EXPECT_EQ(r.Size(), Vector2(4, 2));
    EXPECT_EQ(r.Max(), Vector2(3, 4));

    struct PointCase {
        Vector2 point;
        bool inside;
    };
    // (-1, 2) is the minimum corner and inside. (3, 3) and (0, 4) lie on the maximum edges and are
    // outside.
    const PointCase points[] = {{{-1, 2}, true}, {{2.999f, 3.999f}, true}, {{3, 3}, false}, {{0, 4}, false}, {{-1.01f, 3}, false}};
    for (const PointCase& c : points) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    }

    struct RectCase {
        Rect other;
        bool overlaps;
    };
    // The second rect starts at x = 3 and the third at y = 4, so they only touch r. The last two
    // lie within r and around it.
    const RectCase rects[] = {{{0, 0, 1, 2.5f}, true}, {{3, 2, 1, 1}, false}, {{-2, 4, 9, 1}, false},
                              {{0, 2.5f, 0.5f, 0.5f}, true}, {{-5, -5, 20, 20}, true}};
    for (const RectCase& c : rects) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
        // Overlap must not depend on which rect is asked.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
    }
}

}  // namespace
}  // namespace engine
