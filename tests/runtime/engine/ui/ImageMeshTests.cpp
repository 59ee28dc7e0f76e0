// Image meshes: filled bars and radial wipes (vertex counts, covered area, extremes) over a table of
// amounts, origins and directions; nine-slice positions and UVs, borders squeezed into a small
// rectangle; tiles; kept aspect; native and preferred sizes.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "UITestSupport.h"
#include "runtime/engine/ui/Image.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

struct Bounds {
    float xMin, yMin, xMax, yMax;
};

// An empty mesh gives back the inverted starting values, with the minimum above the maximum, so
// callers must check for vertices first.
Bounds BoundsOf(const VertexHelper& mesh) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const UIVertex& v : mesh.Vertices()) {
        b = {std::min(b.xMin, v.position.x), std::min(b.yMin, v.position.y), std::max(b.xMax, v.position.x),
             std::max(b.yMax, v.position.y)};
    }
    return b;
}

// Sums half the absolute cross product of each index triple. Taking the absolute value per
// triangle keeps opposite windings from cancelling out. Overlapping triangles are counted twice,
// so a mesh that covers a spot more than once shows up as too large an area.
float AreaOf(const VertexHelper& mesh) {
    float area = 0.0f;
    const auto vertices = mesh.Vertices();
    const auto indices = mesh.Indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 a = vertices[indices[i]].position;
        const Vector3 b = vertices[indices[i + 1]].position;
        const Vector3 c = vertices[indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class ImageMeshTest : public UITest {
protected:
    Image& MakeImage(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        RectTransform& rect = CreateUI("Image", canvas.transform(), size);
        rect.SetPivot(pivot);
        return rect.gameObject().AddComponent<Image>();
    }
    // The border is in texels, ordered left, bottom, right, top. The pixels per unit decide how
    // many canvas units those texels take up.
    Sprite MakeSprite(PixelSize size, SpriteBorder border = {}, float pixelsPerUnit = 100.0f) {
        const std::vector<std::uint8_t> pixels(RgbaImage::BytesFor(size), 255);
        Sprite sprite;
        sprite.texture = backend.CreateTexture(size, pixels);
        sprite.textureSize = size;
        sprite.rect = {0, 0, size.width, size.height};
        sprite.border = border;
        sprite.pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }

    // Runs while the fixture is being constructed, after its UITest base is ready. Each test has
    // its own fixture and so starts with a fresh canvas.
    Canvas& canvas = CreateCanvas();
};

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    int vertexCount;
    float areaFraction;  // of the whole 200 x 100 rectangle
    Bounds bounds;       // the rectangle spans (-100, -50) to (100, 50)
};

using M = Image::FillMethod;
// Wipes are cut into parts of four vertices: one for Radial90, two halves for Radial180, four
// quarters for Radial360. Three quarters of a full wipe thus needs 3 * 4 = 12 vertices, while a
// complete one falls back to a single quad. An eighth is half of one quarter: 2500 of the 20000
// square units, cut along the diagonal, so its bounds still span the whole 100 by 50 quarter.
const FillCase kFillCases[] = {
    {"nothing below 0.001", M::Radial360, 0, true, 0.0005f, 0, 0.0f, {}},
    {"bar from the left", M::Horizontal, 0, true, 0.25f, 4, 0.25f, {-100, -50, -50, 50}},
    {"bar from the right", M::Horizontal, 1, true, 0.25f, 4, 0.25f, {50, -50, 100, 50}},
    {"column from the top", M::Vertical, 1, true, 0.5f, 4, 0.5f, {-100, 0, 100, 50}},
    {"quarter wipe, half", M::Radial90, 0, true, 0.5f, 4, 0.5f, {-100, -50, 100, 50}},
    {"half wipe from the bottom, quarter", M::Radial180, 0, true, 0.25f, 4, 0.25f, {-100, -50, 0, 50}},
    {"half wipe from the bottom, three quarters", M::Radial180, 0, true, 0.75f, 8, 0.75f, {-100, -50, 100, 50}},
    {"full wipe from the bottom, an eighth", M::Radial360, 0, true, 0.125f, 4, 0.125f, {-100, -50, 0, 0}},
    {"full wipe from the bottom, three quarters", M::Radial360, 0, true, 0.75f, 12, 0.75f, {-100, -50, 100, 50}},
    {"full wipe from the bottom, half anticlockwise", M::Radial360, 0, false, 0.5f, 8, 0.5f, {0, -50, 100, 50}},
    {"full wipe from the top, quarter", M::Radial360, 2, true, 0.25f, 4, 0.25f, {0, 0, 100, 50}},
    {"full wipe complete", M::Radial360, 0, true, 1.0f, 4, 1.0f, {-100, -50, 100, 50}},
};

TEST_F(ImageMeshTest, FilledMeshesCoverTheirFillAmount) {
    Image& image = MakeImage({200, 100});
    image.SetType(Image::Type::Filled);
    // One image goes through all the cases, so each setter must also make the mesh rebuild; a mesh
    // left from the previous case would fail the counts.
    for (const FillCase& c : kFillCases) {
        SCOPED_TRACE(c.name);
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        const VertexHelper& mesh = image.Mesh();
        ASSERT_EQ(mesh.CurrentVertCount(), c.vertexCount);
        EXPECT_NEAR(AreaOf(mesh), c.areaFraction * 200 * 100, 1.0f);
        // The empty mesh has no meaningful bounds to compare.
        if (c.vertexCount == 0) continue;
        const Bounds b = BoundsOf(mesh);
        EXPECT_NEAR(b.xMin, c.bounds.xMin, kEps);
        EXPECT_NEAR(b.yMin, c.bounds.yMin, kEps);
        EXPECT_NEAR(b.xMax, c.bounds.xMax, kEps);
        EXPECT_NEAR(b.yMax, c.bounds.yMax, kEps);
    }
}

TEST_F(ImageMeshTest, FilledTextureCoordinatesFollowTheCut) {
    Image& image = MakeImage({200, 100});
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(M::Horizontal);
    // Origin 1 fills from the right, so the bar spans x 50..100 and u must run from 0.75 to 1. A
    // bar that squeezed the whole texture into itself would start at 0.
    image.SetFillOrigin(1);
    image.SetFillAmount(0.25f);
    for (const UIVertex& v : image.Mesh().Vertices()) {
        // Without a sprite the whole texture space spans the rectangle: uv follows position.
        EXPECT_NEAR(v.uv0.x, (v.position.x + 100) / 200, kEps);
        EXPECT_NEAR(v.uv0.y, (v.position.y + 50) / 100, kEps);
    }
}

// Collects the distinct vertex columns. Rounding to thousandths merges values that differ only by
// float error and allows an exact comparison with the expected set.
std::set<float> Xs(const VertexHelper& mesh) {
    std::set<float> xs;
    for (const UIVertex& v : mesh.Vertices()) xs.insert(std::round(v.position.x * 1000) / 1000);
    return xs;
}
std::set<float> Ys(const VertexHelper& mesh) {
    std::set<float> ys;
    for (const UIVertex& v : mesh.Vertices()) ys.insert(std::round(v.position.y * 1000) / 1000);
    return ys;
}

struct SliceCase {
    const char* name;
    Vector2 size;
    float multiplier;
    bool fillCenter;
    int vertexCount;
    std::set<float> xs, ys;
};

// Nine quads of four vertices make 36, and the hollow centre drops one quad. At size 15 by 12 the
// borders need 30 by 24, so they shrink by half: left 5 and right 10 meet at x 5, bottom 4 and top
// 8 meet at y 4. The middle quads then have no width or height but still count, and the sets hold
// three values instead of four.
TEST_F(ImageMeshTest, SlicedVertexPositionsFollowTheBorders) {
    // Borders: left 10, bottom 8, right 20, top 16 texture pixels; one canvas unit per pixel.
    const SliceCase cases[] = {
        {"roomy", {200, 100}, 1.0f, true, 36, {0, 10, 180, 200}, {0, 8, 84, 100}},
        {"hollow centre", {200, 100}, 1.0f, false, 32, {0, 10, 180, 200}, {0, 8, 84, 100}},
        {"denser pixels halve the borders", {200, 100}, 2.0f, true, 36, {0, 5, 190, 200}, {0, 4, 92, 100}},
        {"smaller than the borders: they meet", {15, 12}, 1.0f, true, 36, {0, 5, 15}, {0, 4, 12}},
    };
    // With the pivot at (0, 0) the rectangle starts at the origin, so the expected positions are
    // plain distances from the left and bottom edges.
    Image& image = MakeImage({200, 100}, {0, 0});
    image.SetSprite(MakeSprite({64, 64}, {10, 8, 20, 16}));
    image.SetType(Image::Type::Sliced);
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.name);
        image.rectTransform().SetSizeDelta(c.size);
        image.SetPixelsPerUnitMultiplier(c.multiplier);
        image.SetFillCenter(c.fillCenter);
        const VertexHelper& mesh = image.Mesh();
        EXPECT_EQ(mesh.CurrentVertCount(), c.vertexCount);
        EXPECT_EQ(Xs(mesh), c.xs);
        EXPECT_EQ(Ys(mesh), c.ys);
    }
    // Corners keep the sprite's border texels: the bottom-left quad's inner corner.
    image.rectTransform().SetSizeDelta({200, 100});
    // The last case left the small size behind, and an earlier one changed the multiplier, so both
    // are put back before the corner is checked.
    image.SetPixelsPerUnitMultiplier(1.0f);
    // Quads start at the bottom-left corner and vertex 2 is the opposite one, here the point where
    // the left and bottom borders meet.
    const UIVertex inner = image.Mesh().Vertices()[2];
    ExpectNear(inner.position, {10, 8}, kEps, "bottom-left quad, top-right corner");
    ExpectNear(inner.uv0, {10.0f / 64, 8.0f / 64}, kEps, "border texels");
}

TEST_F(ImageMeshTest, TiledRepeatsTheSpriteAndClipsTheLastTiles) {
    Image& image = MakeImage({80, 40}, {0, 0});
    image.SetSprite(MakeSprite({32, 32}));
    image.SetType(Image::Type::Tiled);
    const VertexHelper& mesh = image.Mesh();
    // 80 / 32 = 2.5 needs three columns and 40 / 32 = 1.25 needs two rows. Tiles do not share
    // vertices, so each of the six adds four.
    EXPECT_EQ(mesh.CurrentVertCount(), 3 * 2 * 4);
    EXPECT_EQ(Xs(mesh), (std::set<float>{0, 32, 64, 80}));
    EXPECT_EQ(Ys(mesh), (std::set<float>{0, 32, 40}));
    // At x 64 the second column ends with u 1 and the third begins with u 0. Looking beyond 64.5
    // leaves only the right edge at 80, where 16 of 32 texels give 0.5.
    float maxU = 0.0f;
    for (const UIVertex& v : mesh.Vertices())
        if (v.position.x > 64.5f) maxU = std::max(maxU, v.uv0.x);
    EXPECT_NEAR(maxU, 0.5f, kEps) << "the last column shows half a tile";
}

TEST_F(ImageMeshTest, PreserveAspectNativeAndPreferredSizes) {
    Image& image = MakeImage({100, 100});
    image.SetSprite(MakeSprite({64, 32}, {4, 6, 8, 10}, 200.0f));
    image.SetPreserveAspect(true);
    // The 64 by 32 sprite is twice as wide as it is high, so inside 100 by 100 it becomes 100 by
    // 50, centred on the pivot: y runs from -25 to 25.
    const Bounds b = BoundsOf(image.Mesh());
    EXPECT_NEAR(b.yMin, -25, kEps);
    EXPECT_NEAR(b.yMax, 25, kEps);
    EXPECT_NEAR(b.xMax - b.xMin, 100, kEps);

    // 200 pixels per unit on a canvas referencing 100: two texels per canvas unit.
    image.SetNativeSize();
    ExpectNear(image.rectTransform().GetRect().Size(), {32, 16}, kEps, "native size");
    EXPECT_NEAR(image.PreferredWidth(), 32, kEps);
    // The same image now reports a different preferred size. A sliced image can stretch its
    // middle, so only the borders count: 12 texels across make 6 units and 16 down make 8.
    image.SetType(Image::Type::Sliced);
    EXPECT_NEAR(image.PreferredWidth(), (4 + 8) / 2.0f, kEps) << "sliced: the borders";
    EXPECT_NEAR(image.PreferredHeight(), (6 + 10) / 2.0f, kEps);
}

}  // namespace
}  // namespace engine::test
