// World-to-pixel mapping of the 2D view (zoom, y flip, centre), and quad corners under pivot, scale,
// rotation and mirroring, with UV rects and tints carried to the vertices.
#include <gtest/gtest.h>

#include "runtime/engine/render/Quad.h"
#include "runtime/engine/render/View2D.h"

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST(View2D, MapsWorldToPixelsWithYFlipZoomAndCenter) {
    struct Case {
        Vector2 center;
        float pixelsPerUnit;
        Vector2 world;
        Vector2 pixel;
    };
    const Case cases[] = {
        {{0, 0}, 10, {0, 0}, {100, 50}},      // the centre is the output's middle
        {{0, 0}, 10, {1, 0}, {110, 50}},      // +x goes right
        {{0, 0}, 10, {0, 1}, {100, 40}},      // +y goes up, pixel y down
        {{0, 0}, 25, {2, -1}, {150, 75}},     // zoom scales distances from the middle
        {{3, 2}, 10, {3, 2}, {100, 50}},      // the view follows its centre
        {{3, 2}, 10, {-2, 7}, {50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y << " zoom " << c.pixelsPerUnit);
        const View2D view{c.center, c.pixelsPerUnit, {200, 100}};
        ExpectNear(view.WorldToPixel(c.world), c.pixel);
        ExpectNear(view.PixelToWorld(c.pixel), c.world);
    }
}

TEST(Quad, CornersFollowPivotScaleAndRotation) {
    const View2D view{{0, 0}, 10, {200, 100}};
    struct Case {
        const char* name;
        QuadItem item;
        Vector2 worldCorners[4];  // bottom-left, bottom-right, top-right, top-left before rotation
    };
    QuadItem centred;
    centred.size = {2, 1};
    QuadItem turned = centred;
    turned.rotation = 90;
    QuadItem corner;
    corner.position = {1, 1};
    corner.pivot = {0, 0};
    corner.scale = {2, 1};
    corner.rotation = 90;
    QuadItem mirrored = centred;
    mirrored.pivot = {1, 0.5f};
    mirrored.scale = {-1, 1};
    const Case cases[] = {
        {"centred", centred, {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}},
        {"turned a quarter counter-clockwise", turned, {{0.5f, -1}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, -1}}},
        {"scaled, about its corner", corner, {{1, 1}, {1, 3}, {0, 3}, {0, 1}}},
        {"mirrored about its right edge", mirrored, {{2, -0.5f}, {0, -0.5f}, {0, 0.5f}, {2, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuadVertices vertices = BuildQuadVertices(c.item, view);
        for (int i = 0; i < 4; ++i) ExpectNear(vertices[i].position, view.WorldToPixel(c.worldCorners[i]));
    }
}

TEST(Quad, UvRectIsBottomLeftBasedAndTintBecomesVertexColour) {
    QuadItem item;
    item.uvRect = {0.5f, 0.0f, 0.5f, 0.25f};  // the bottom quarter of the right half
    item.tint = {1.0f, 0.5f, 0.0f, 0.25f};
    const QuadVertices vertices = BuildQuadVertices(item, View2D{});
    // Texture rows run top down, so the bottom of the image is v = 1.
    ExpectNear(vertices[0].uv, {0.5f, 1.0f});
    ExpectNear(vertices[2].uv, {1.0f, 0.75f});
    for (const Vertex& v : vertices) EXPECT_EQ(v.color, (Color32{255, 128, 0, 64}));
}

}  // namespace
}  // namespace engine
