// Line strips: widths and colours along the length, the mitred join of a corner, local-space points,
// repeated points, and lines too short to draw.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/engine/render/LineGeometry.h"

namespace engine {
namespace {

// Each test reads its geometry from here: one untextured alpha-blended part is opened first, then
// the line is appended to it under a white tint, so the colours checked are those of the style.
// The default transform is the identity, which leaves points where they are.
MeshBuffer Build(const std::vector<Vector3>& points, const LineStyle& style, const Affine2D& toWorld = {}) {
    MeshBuffer mesh;
    mesh.BeginPart({}, BlendMode::Alpha);
    AppendLineGeometry(mesh, points, style, Color::White(), toWorld);
    return mesh;
}

// Position along the line is measured by length, not by point index: the middle point is 1 of 4
// units along, so u is 0.25, the width falls from 2 to 1.5 (half 0.75) and the colour is three
// parts start to one part end, alpha included.
TEST(LineGeometry, WidthAndColourFollowTheDistanceAlongTheLine) {
    LineStyle style;
    style.startWidth = 2.0f;
    style.endWidth = 0.0f;
    style.startColor = {1, 0, 0, 1};
    style.endColor = {0, 0, 1, 0};
    // Uneven spacing: the middle point is a quarter of the way along.
    const MeshBuffer mesh = Build({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, style);
    const auto v = mesh.Vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(mesh.IndicesOf(mesh.Parts()[0]).size(), 12u);  // two quads
    struct Expected {
        float x, halfWidth, u;
        Color32 color;
    };
    const Expected expected[] = {
        {0.0f, 1.0f, 0.0f, Color32(Color{1, 0, 0, 1})},
        {1.0f, 0.75f, 0.25f, Color32(Color{0.75f, 0, 0.25f, 0.75f})},
        {4.0f, 0.0f, 1.0f, Color32(Color{0, 0, 1, 0})},
    };
    // Each point gives two neighbouring vertices, left of travel at 2i and right at 2i + 1.
    for (int i = 0; i < 3; ++i) {
        const Vertex& left = v[2 * i];
        const Vertex& right = v[2 * i + 1];
        EXPECT_NEAR(left.position.x, expected[i].x, 1e-5f);
        EXPECT_NEAR(left.position.y, expected[i].halfWidth, 1e-5f) << "left of travel is +y when going +x";
        EXPECT_NEAR(right.position.y, -expected[i].halfWidth, 1e-5f);
        EXPECT_NEAR(left.uv.x, expected[i].u, 1e-5f);
        EXPECT_EQ(left.color, expected[i].color);
        EXPECT_EQ(right.color, expected[i].color);
    }
}

// The segment normals (0, 1) and (-1, 0) meet on the diagonal, where the half width 0.5 must
// stretch to 0.5 / cos 45° = 0.707, giving the offset (-0.5, 0.5) from (2, 0). An unstretched
// offset would pinch the line at the corner.
TEST(LineGeometry, CornerJoinIsMitredSoBothEdgesKeepTheirWidth) {
    LineStyle style;  // width 1
    const MeshBuffer mesh = Build({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, style);
    const auto v = mesh.Vertices();
    ASSERT_EQ(v.size(), 6u);
    // Turning left by 90 degrees: the inner (left) corner sits at (1.5, 0.5), the outer at (2.5, -0.5).
    EXPECT_NEAR(v[2].position.x, 1.5f, 1e-5f);
    EXPECT_NEAR(v[2].position.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v[3].position.x, 2.5f, 1e-5f);
    EXPECT_NEAR(v[3].position.y, -0.5f, 1e-5f);
}

TEST(LineGeometry, LocalPointsArePlacedThroughTheObjectAndRepeatsAreSkipped) {
    LineStyle style;
    style.useWorldSpace = false;
    const MeshBuffer mesh = Build({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, style, Affine2D::FromTRS({10, 5}, 90.0f, {3, 3}));
    const auto v = mesh.Vertices();
    ASSERT_EQ(v.size(), 4u);
    // The point (1, 0) is scaled to (3, 0), turned to (0, 3) and moved to (10, 8). Travel is then
    // +y, so left is -x; a scaled width would put x at 8.5.
    EXPECT_NEAR(v[2].position.x, 10.0f - 0.5f, 1e-4f) << "widths stay in world units";
    EXPECT_NEAR(v[2].position.y, 8.0f, 1e-4f);
}

// No points, one point and one point given twice all leave no direction to draw along. The mesh
// must count as empty even though Build has already begun a part.
TEST(LineGeometry, FewerThanTwoDistinctPointsDrawNothing) {
    for (const std::vector<Vector3>& points :
         {std::vector<Vector3>{}, std::vector<Vector3>{{1, 1, 0}}, std::vector<Vector3>{{1, 1, 0}, {1, 1, 0}}}) {
        EXPECT_TRUE(Build(points, LineStyle{}).Empty()) << points.size() << " points";
    }
}

}  // namespace
}  // namespace engine
