// Sprite geometry: nine-slice cut lines and texture coordinates for a table of draw sizes (borders
// shrinking when the size is smaller than they are), tiling with a partial last tile, flips and placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/engine/render/SpriteGeometry.h"

namespace engine {
namespace {

// 100 x 100 texture shown whole; border 10 left, 20 right, 10 bottom, 30 top; 100 pixels per unit.
Sprite BorderedSprite() {
    Sprite sprite;
    sprite.texture = {1, 1};
    sprite.textureSize = {100, 100};
    sprite.rect = {0, 0, 100, 100};
    sprite.border = {10, 10, 20, 30};
    return sprite;
}

// Sorted distinct values, merging those closer than 1e-4.
std::vector<float> Distinct(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    std::vector<float> out;
    for (float v : values)
        if (out.empty() || std::fabs(v - out.back()) > 1e-4f) out.push_back(v);
    return out;
}

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " " << i;
}

struct SliceCase {
    Vector2 size;
    std::vector<float> xs, us, ys, vs;  // distinct cut lines and the texture coordinates shown on them
};

TEST(SpriteGeometry, NineSliceKeepsBordersAndShrinksThemWhenTheSizeIsSmaller) {
    const SliceCase cases[] = {
        // Borders 0.1 / 0.2 wide and 0.1 / 0.3 high in world units; the middle stretches.
        {{2.0f, 1.0f}, {-1.0f, -0.9f, 0.8f, 1.0f}, {0.0f, 0.1f, 0.8f, 1.0f}, {-0.5f, -0.4f, 0.2f, 0.5f}, {0.0f, 0.3f, 0.9f, 1.0f}},
        // Exactly the borders: the middle has no size.
        {{0.3f, 0.4f}, {-0.15f, -0.05f, 0.15f}, {0.0f, 0.1f, 0.8f, 1.0f}, {-0.2f, -0.1f, 0.2f}, {0.0f, 0.3f, 0.9f, 1.0f}},
        // Half the borders: both shrink to half, keeping their ratio.
        {{0.15f, 0.2f}, {-0.075f, -0.025f, 0.075f}, {0.0f, 0.1f, 0.8f, 1.0f}, {-0.1f, -0.05f, 0.1f}, {0.0f, 0.3f, 0.9f, 1.0f}},
    };
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size.x << " x " << c.size.y);
        MeshBuffer mesh;
        mesh.BeginPart({1, 1}, BlendMode::Alpha);
        AppendSpriteGeometry(mesh, BorderedSprite(), {SpriteDrawMode::Sliced, c.size}, Color32(Color::White()),
                             Affine2D::Identity());
        std::vector<float> xs, us, ys, vs;
        for (const Vertex& v : mesh.Vertices()) {
            xs.push_back(v.position.x);
            us.push_back(v.uv.x);
            ys.push_back(v.position.y);
            vs.push_back(v.uv.y);
        }
        ExpectValues(Distinct(xs), c.xs, "x");
        ExpectValues(Distinct(us), c.us, "u");
        ExpectValues(Distinct(ys), c.ys, "y");
        ExpectValues(Distinct(vs), c.vs, "v");
        EXPECT_EQ(mesh.IndicesOf(mesh.Parts()[0]).size() % 6, 0u);
        // The outer edges show the texture's edges, whichever cell a vertex belongs to.
        for (const Vertex& v : mesh.Vertices()) {
            if (std::fabs(v.position.x - c.xs.front()) < 1e-4f) {
                EXPECT_NEAR(v.uv.x, 0.0f, 1e-4f);
            }
            if (std::fabs(v.position.x - c.xs.back()) < 1e-4f) {
                EXPECT_NEAR(v.uv.x, 1.0f, 1e-4f);
            }
        }
    }
}

TEST(SpriteGeometry, EmptyDrawSizeDrawsNothing) {
    MeshBuffer mesh;
    mesh.BeginPart({1, 1}, BlendMode::Alpha);
    AppendSpriteGeometry(mesh, BorderedSprite(), {SpriteDrawMode::Sliced, {0.0f, 1.0f}}, Color32(), Affine2D::Identity());
    EXPECT_TRUE(mesh.Empty());
}

TEST(SpriteGeometry, TiledRepeatsTheMiddleAndCutsTheLastTile) {
    Sprite sprite = BorderedSprite();
    sprite.border = {};
    MeshBuffer mesh;
    mesh.BeginPart({1, 1}, BlendMode::Alpha);
    SpriteShape shape{SpriteDrawMode::Tiled, {2.5f, 1.0f}};
    sprite.pivot = {0.0f, 0.0f};
    AppendSpriteGeometry(mesh, sprite, shape, Color32(), Affine2D::Identity());
    ASSERT_EQ(mesh.Vertices().size(), 12u);  // tiles 0..1, 1..2 and half of one 2..2.5
    const auto cells = mesh.Vertices();
    EXPECT_NEAR(cells[8].position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(cells[9].position.x, 2.5f, 1e-5f);
    EXPECT_NEAR(cells[8].uv.x, 0.0f, 1e-5f);
    EXPECT_NEAR(cells[9].uv.x, 0.5f, 1e-5f);
}

TEST(SpriteGeometry, FlipsMirrorAboutThePivotAndPlacementAppliesAfter) {
    Sprite sprite = BorderedSprite();
    sprite.pivot = {0.0f, 0.5f};
    struct FlipCase {
        bool flipX;
        float leftmostX, uThere;
    };
    for (const FlipCase c : {FlipCase{false, 0.0f, 0.0f}, FlipCase{true, -1.0f, 1.0f}}) {
        MeshBuffer mesh;
        mesh.BeginPart({1, 1}, BlendMode::Alpha);
        AppendSpriteGeometry(mesh, sprite, {SpriteDrawMode::Simple, {}, c.flipX, false}, Color32(), Affine2D::Identity());
        const auto vertices = mesh.Vertices();
        const auto leftmost = std::min_element(vertices.begin(), vertices.end(), [](const Vertex& a, const Vertex& b) {
            return a.position.x < b.position.x;
        });
        EXPECT_NEAR(leftmost->position.x, c.leftmostX, 1e-5f);
        EXPECT_NEAR(leftmost->uv.x, c.uThere, 1e-5f);
    }
    // Turned a quarter and moved: the sprite's right edge (x = 1) ends up above the origin.
    MeshBuffer mesh;
    mesh.BeginPart({1, 1}, BlendMode::Alpha);
    AppendSpriteGeometry(mesh, sprite, {}, Color32(), Affine2D::FromTRS({5.0f, 0.0f}, 90.0f, {2.0f, 2.0f}));
    const Rect bounds = mesh.Bounds();
    EXPECT_NEAR(bounds.XMin(), 4.0f, 1e-4f);
    EXPECT_NEAR(bounds.XMax(), 6.0f, 1e-4f);
    EXPECT_NEAR(bounds.YMin(), 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.YMax(), 2.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
