// The UI pass as the backend sees it: vertices in output pixels, canvas-group alpha in vertex colours,
// clip rectangles of masks and culling, batching by texture, drawing order of canvases (and camera
// canvases sorted in with the world's renderers), materials, the mesh modifiers, and the hit test.
#include <algorithm>
#include <memory>
#include <vector>

#include "UITestSupport.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Mask.h"
#include "runtime/engine/ui/RectMask2D.h"
#include "runtime/engine/ui/Shadow.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

// Supplies images, textures and sprites for a canvas. Tests change the scene, call Frame() and
// then read backend.draws, which holds the draws of the latest frame only, so a second Frame() in
// a test replaces the first one's results.
class CanvasDrawTest : public UITest {
protected:
    Image& MakeImage(Transform& parent, Vector2 position, Vector2 size, const std::string& name = "Image") {
        RectTransform& rect = CreateUI(name, parent, size);
        rect.SetAnchoredPosition(position);
        return rect.gameObject().AddComponent<Image>();
    }
    // Four texels of four bytes each, all 255, give opaque white, so the vertex colours are what
    // tells the images apart. Separate calls give separate textures, which the batching tests rely
    // on.
    TextureId MakeTexture() { return backend.CreateTexture({2, 2}, std::vector<std::uint8_t>(16, 255)); }
    Sprite SpriteOf(TextureId texture) {
        Sprite sprite;
        sprite.texture = texture;
        sprite.textureSize = {2, 2};
        sprite.rect = {0, 0, 2, 2};
        return sprite;
    }
    // Vertex alpha of every draw, in draw order.
    std::vector<int> Alphas() const {
        // One entry per vertex, so a plain quad adds four equal values. Flattening all the draws
        // keeps the drawing order visible even when several images were joined into one draw.
        std::vector<int> alphas;
        for (const RecordedDraw& draw : backend.draws)
            for (const Vertex& v : draw.vertices) alphas.push_back(v.color.a);
        return alphas;
    }
};

TEST_F(CanvasDrawTest, OverlayVerticesAreOutputPixelsWithTheTextureRowsFlipped) {
    Canvas& canvas = CreateCanvas();
    // The image is centred on screen point (400, 300), so it spans x 350..450 and y 275..325.
    // Flipping y in a 600 pixel high output turns its bottom edge from 275 into 325 and its top
    // edge from 325 into 275.
    Image& image = MakeImage(canvas.transform(), {0, 0}, {100, 50});
    image.SetSprite(SpriteOf(MakeTexture()));
    Frame();
    ASSERT_EQ(backend.draws.size(), 1u);
    const RecordedDraw& draw = backend.draws[0];
    ASSERT_EQ(draw.vertices.size(), 4u);
    ASSERT_EQ(draw.indices.size(), 6u);
    // Bottom-left first: screen (350, 275) is pixel (350, 325) with y down; uv (0, 0) is the bottom row.
    ExpectNear(draw.vertices[0].position, {350, 325}, kEps, "bottom-left");
    ExpectNear(draw.vertices[2].position, {450, 275}, kEps, "top-right");
    ExpectNear(draw.vertices[0].uv, {0, 1}, kEps, "bottom-left texel row");
    EXPECT_EQ(draw.texture, image.MainTexture());
}

TEST_F(CanvasDrawTest, CanvasGroupAlphaMultipliesDownIntoVertexColours) {
    Canvas& canvas = CreateCanvas();
    RectTransform& outer = CreateUI("Outer", canvas.transform());
    CanvasGroup& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(0.5f);
    RectTransform& inner = CreateUI("Inner", outer.transform());
    CanvasGroup& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    innerGroup.SetAlpha(0.5f);
    Image& image = MakeImage(inner.transform(), {0, 0}, {10, 10});
    image.SetColor({1, 1, 1, 0.8f});

    // The draws are built inside Frame(), so every change to a group needs another frame before
    // its effect can be read from the vertices.
    Frame();
    EXPECT_EQ(Alphas(), std::vector<int>(4, 51)) << "0.8 * 0.5 * 0.5 of 255";
    // Resolve gives the product of the groups alone, 0.5 * 0.5. The image's own 0.8 joins in only
    // when the vertex colours are made.
    EXPECT_NEAR(CanvasGroup::Resolve(image.gameObject()).alpha, 0.25f, kEps);

    // With the outer group left out, 0.8 * 0.5 = 0.4 remains, and 0.4 of 255 is 102.
    innerGroup.SetIgnoreParentGroups(true);
    Frame();
    EXPECT_EQ(Alphas(), std::vector<int>(4, 102)) << "the outer group no longer counts";

    innerGroup.SetAlpha(0.0f);
    Frame();
    EXPECT_TRUE(backend.draws.empty()) << "a fully transparent group draws nothing";
}

TEST_F(CanvasDrawTest, RectMasksClipPerDrawAndCullWhatLiesOutside) {
    Canvas& canvas = CreateCanvas();
    RectTransform& viewport = CreateUI("Viewport", canvas.transform(), {200, 100});  // screen (300..500, 250..350)
    viewport.gameObject().AddComponent<RectMask2D>();
    const TextureId texture = MakeTexture();
    // Centred at x 490, this image spans 470..510 and crosses the viewport's right edge at 500. It
    // must be kept and clipped, not culled.
    MakeImage(viewport.transform(), {90, 0}, {40, 40}, "Straddling").SetSprite(SpriteOf(texture));
    // It spans x 680..720, wholly outside the viewport. It shares the straddling image's texture
    // and mask, so if it were not culled it would join that draw and raise its vertex count to 8.
    MakeImage(viewport.transform(), {300, 0}, {40, 40}, "Outside").SetSprite(SpriteOf(texture));
    RectTransform& inner = CreateUI("InnerMask", viewport.transform(), {100, 100});
    inner.SetAnchoredPosition({-100, 50});  // screen (250..350, 300..400): overlaps the viewport's top-left
    inner.gameObject().AddComponent<RectMask2D>();
    MakeImage(inner.transform(), {0, 0}, {100, 100}, "Nested").SetSprite(SpriteOf(texture));
    // It sits exactly where the culled image does. Not being maskable exempts it from both culling
    // and clipping, which is why one graphic is culled and not two.
    Image& unmasked = MakeImage(viewport.transform(), {300, 0}, {40, 40}, "Unmaskable");
    unmasked.SetMaskable(false);

    Frame();
    EXPECT_EQ(ui.Stats().graphicsCulled, 1);
    ASSERT_EQ(backend.draws.size(), 3u);
    // Output pixels, y down: the viewport spans x 300..500, y 250..350.
    EXPECT_EQ(backend.draws[0].clip, (PixelRect{300, 250, 200, 100}));
    EXPECT_EQ(backend.draws[0].vertices.size(), 4u) << "the outside image was culled, not batched";
    // On screen the two masks share x 300..350 and y 300..350. With y flipped in 600 pixels, the
    // top edge 350 becomes 250, giving a 50 by 50 rectangle at (300, 250).
    EXPECT_EQ(backend.draws[1].clip, (PixelRect{300, 250, 50, 50})) << "nested masks intersect";
    EXPECT_FALSE(backend.draws[2].clip.has_value());
}

TEST_F(CanvasDrawTest, MaskClipsToItsGraphicsRectangleAndMayHideIt) {
    Canvas& canvas = CreateCanvas();
    Image& frame = MakeImage(canvas.transform(), {0, 0}, {100, 60}, "Frame");
    Mask& mask = frame.gameObject().AddComponent<Mask>();
    // The content spans x 400..500 while the frame ends at 450, so its right half lies beyond the
    // mask's rectangle.
    MakeImage(frame.transform(), {50, 0}, {100, 20}, "Content");
    Frame();
    ASSERT_EQ(backend.draws.size(), 2u);
    EXPECT_FALSE(backend.draws[0].clip.has_value()) << "the mask graphic itself is not clipped";
    // The frame covers x 350..450 and y 270..330. It is centred vertically in the output, so the
    // flip leaves its y range as it was.
    EXPECT_EQ(backend.draws[1].clip, (PixelRect{350, 270, 100, 60}));

    // Hiding the mask's graphic removes its own draw but not its clipping: the one draw left is
    // the content, with the same rectangle as before.
    mask.SetShowMaskGraphic(false);
    Frame();
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0].clip, (PixelRect{350, 270, 100, 60}));
}

TEST_F(CanvasDrawTest, NeighboursSharingATextureShareADrawCall) {
    Canvas& canvas = CreateCanvas();
    const TextureId a = MakeTexture();
    const TextureId b = MakeTexture();
    // Only direct neighbours may be joined. The last image uses texture a again but comes after b,
    // and moving it into the first batch would put it under b. The four images therefore make
    // three draws: a with a, then b, then a.
    for (const TextureId texture : {a, a, b, a}) MakeImage(canvas.transform(), {0, 0}, {10, 10}).SetSprite(SpriteOf(texture));
    Frame();
    ASSERT_EQ(backend.draws.size(), 3u);
    EXPECT_EQ(backend.draws[0].vertices.size(), 8u);
    // Vertices of joined quads are appended to one buffer, so the second quad's indices are the
    // first's plus 4.
    EXPECT_EQ(backend.draws[0].indices, (std::vector<RenderIndex>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(ui.Stats().drawCalls, 3);
}

TEST_F(CanvasDrawTest, CameraCanvasesSortWithTheWorldAndOverlayCanvasesDrawLast) {
    Camera& camera = CreateCamera({0, 0, -10}, 3);
    // Each canvas draws one image whose alpha names it.
    const auto tagged = [&](Transform& parent, int tag) {
        // Dividing by 255 lets the tag come back as exactly the same 8-bit alpha, so Alphas()
        // reads as a list of canvas tags.
        MakeImage(parent, {0, 0}, {10, 10}).SetColor({1, 1, 1, tag / 255.0f});
    };
    Canvas& overlay = CreateCanvas("Overlay");
    // The order is lower than that of any camera canvas here, yet the overlay is still expected
    // last: its order does not place it among the camera's content.
    overlay.SetSortingOrder(-5);
    tagged(overlay.transform(), 1);
    Canvas& form = CreateCameraCanvas("Form", camera);
    form.SetSortingOrder(20305);
    tagged(form.transform(), 2);
    Canvas& back = CreateCameraCanvas("Back", camera);
    tagged(back.transform(), 3);
    // An inner canvas of the form with its own order, and one that draws inside the form.
    RectTransform& innerRect = CreateUI("Inner", form.transform());
    Canvas& inner = innerRect.gameObject().AddComponent<Canvas>();
    // The override makes the inner canvas sort on its own, at 20307, instead of being drawn as
    // part of the form.
    inner.SetOverrideSorting(true);
    inner.SetSortingOrder(20307);
    tagged(innerRect.transform(), 4);
    RectTransform& plainRect = CreateUI("Plain", form.transform());
    // Without the override the order of -100 has no effect. Tag 5 still follows the form's own tag
    // 2 rather than going behind it.
    plainRect.gameObject().AddComponent<Canvas>().SetSortingOrder(-100);
    tagged(plainRect.transform(), 5);
    // A world sprite (a particle, say) placed between the form and its inner canvas.
    GameObject& effect = scene.CreateGameObject("Effect");
    SpriteRenderer& sprite = effect.AddComponent<SpriteRenderer>();
    sprite.SetSprite(SpriteOf(MakeTexture()));
    sprite.SetColor({1, 1, 1, 6 / 255.0f});
    // 20306 lies between the form's 20305 and the inner canvas's 20307, so the sprite must split
    // the two although one canvas is a child of the other.
    sprite.SetSortingOrder(20306);

    // The expected order is Back, Form with Plain inside it, the sprite at 20306, Inner at 20307,
    // and the overlay on top of everything.
    Frame();
    // The camera's queue joins neighbours that share a texture: the back and form canvases go as one draw.
    EXPECT_EQ(Alphas(), (std::vector<int>{3, 3, 3, 3, 2, 2, 2, 2, 5, 5, 5, 5, 6, 6, 6, 6, 4, 4, 4, 4, 1, 1, 1, 1}));
    // Overlay, Form, Back and Inner are the four units. Plain does not sort on its own, so it
    // counts as part of the form.
    EXPECT_EQ(ui.Stats().units, 4);
    EXPECT_EQ(ui.Stats().cameraBatches, 3);
    // Camera canvases are in world units: the 10-unit image is 10 pixels wide at one pixel per canvas unit.
    ASSERT_FALSE(backend.draws.empty());
    // Vertices 0 and 2 are opposite corners of the first quad, bottom-left and top-right, so their
    // difference in x is its width.
    const std::vector<Vertex>& first = backend.draws[0].vertices;
    EXPECT_NEAR(first[2].position.x - first[0].position.x, 10.0f, kEps);
}

TEST_F(CanvasDrawTest, MaterialsTintBrightenAndLayerDetailAsTheRenderersDo) {
    Canvas& canvas = CreateCanvas();
    Image& image = MakeImage(canvas.transform(), {0, 0}, {100, 50});  // pixels x 350..450, y 275..325
    auto bright = std::make_shared<Material>("Bright", ShaderKind::SpriteBrightness);
    bright->SetColor({0.5f, 1, 1, 1});
    bright->SetFloat(ShaderProperty::kFloatA, 0.5f);  // x 1.5
    bright->SetFloat(ShaderProperty::kFloatC, 0.5f);  // half visible
    image.SetMaterial(bright);
    // The tint is multiplied by the brightness: red is 0.5 * 1.5 = 0.75, or 191, and green and
    // blue reach 1.5. A vertex colour cannot exceed 1, so the first draw holds 1 and a second,
    // additive draw carries the missing 0.5, or 128. Red stays below 1 and leaves 0 there. Both
    // draws have the halved alpha, 128.
    Frame();
    ASSERT_EQ(backend.draws.size(), 2u);
    EXPECT_EQ(backend.draws[0].vertices[0].color, (Color32{191, 255, 255, 128}));
    EXPECT_EQ(backend.draws[0].blend, BlendMode::Alpha);
    EXPECT_EQ(backend.draws[1].vertices[0].color, (Color32{0, 128, 128, 128})) << "the part above 1, added";
    EXPECT_EQ(backend.draws[1].blend, BlendMode::Additive);

    // Sixteen texels of four bytes each make the 64 bytes.
    const TextureId detail = backend.CreateTexture({4, 4}, std::vector<std::uint8_t>(64, 255));
    auto scrolling = std::make_shared<Material>("Menu background", ShaderKind::ScrollingDetail);
    scrolling->SetTexture(ShaderProperty::kDetailTex, detail);
    scrolling->SetTextureOffset(ShaderProperty::kDetailTex, {0.25f, 0});
    // The new material replaces the bright one, so the two draws now stand for the image and its
    // detail layer, not for a colour and its excess.
    image.SetMaterial(scrolling);
    Frame();
    ASSERT_EQ(backend.draws.size(), 2u);
    EXPECT_TRUE(backend.draws[0].texture.IsNone()) << "the image itself";
    EXPECT_EQ(backend.draws[1].texture, detail) << "the detail layer over it";
    // The offset of 0.25 may shift the texture, but the layer's geometry has to stay within the
    // image's own rectangle.
    for (const Vertex& v : backend.draws[1].vertices) {
        EXPECT_GE(v.position.x, 350 - kEps);
        EXPECT_LE(v.position.x, 450 + kEps);
        EXPECT_GE(v.position.y, 275 - kEps);
        EXPECT_LE(v.position.y, 325 + kEps);
    }
}

TEST_F(CanvasDrawTest, ShadowAndOutlineAddOffsetCopiesUnderTheGraphic) {
    Canvas& canvas = CreateCanvas();
    Image& image = MakeImage(canvas.transform(), {0, 0}, {20, 10});
    image.SetColor({1, 0, 0, 0.5f});
    Shadow& shadow = image.gameObject().AddComponent<Shadow>();
    shadow.SetEffectDistance({3, -2});
    shadow.SetEffectColor({0, 0, 0, 1});
    // Asking for the mesh applies the modifiers without a frame. Twelve vertices with twelve
    // indices show that the quads no longer share corners: each is two separate triangles of six
    // vertices, once for the shadow and once for the original.
    const VertexHelper& mesh = image.Mesh();
    ASSERT_EQ(mesh.CurrentVertCount(), 12);
    ASSERT_EQ(mesh.CurrentIndexCount(), 12);
    const auto vertices = mesh.Vertices();
    // The copy fills the first half of the list and the original the second. Triangles draw in
    // list order, so this is what puts the shadow underneath. Vertex i of the copy matches vertex
    // i + 6 of the original.
    for (int i = 0; i < 6; ++i) {
        const UIVertex& copy = vertices[i];
        const UIVertex& original = vertices[i + 6];
        ExpectNear(copy.position, Vector2(original.position) + Vector2{3, -2}, kEps, "offset copy");
        // The effect's alpha of 1 times the image's 0.5 gives 128, so a fading graphic takes its
        // shadow with it.
        EXPECT_EQ(copy.color, (Color32{0, 0, 0, 128})) << "effect colour at the graphic's alpha";
        EXPECT_EQ(original.color, Color32(Color{1, 0, 0, 0.5f}));
    }

    Destroy(shadow);
    Frame();  // the shadow is freed at the end of the frame
    // The outline is added only after the frame that frees the shadow, so the count that follows
    // covers the outline's copies alone.
    image.gameObject().AddComponent<Outline>();
    EXPECT_EQ(image.Mesh().CurrentVertCount(), 6 * 5) << "four copies and the original";
    Frame();
    ASSERT_EQ(backend.draws.size(), 1u);
    // The unshared vertices reach the backend as they are: five layers of six, all in one draw.
    EXPECT_EQ(backend.draws[0].vertices.size(), 30u);
}

TEST_F(CanvasDrawTest, HitTestHonoursTargetsGroupsAndMasks) {
    Canvas& canvas = CreateCanvas();
    RectTransform& panel = CreateUI("Panel", canvas.transform(), {200, 200});  // screen (300..500, 200..400)
    RectMask2D& mask = panel.gameObject().AddComponent<RectMask2D>();
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    // The button's right half, x 500..550, sticks out of the panel. This gives points that are on
    // the button but outside the mask. The test never calls Frame(): the hit test has to work from
    // the current layout and settings.
    Image& button = MakeImage(panel.transform(), {100, 0}, {100, 100});  // screen (450..550, 250..350)

    EXPECT_TRUE(button.HitTest({460, 300}, nullptr));
    EXPECT_FALSE(button.HitTest({520, 300}, nullptr)) << "outside the mask";
    EXPECT_FALSE(button.HitTest({440, 300}, nullptr)) << "outside the button";
    // A disabled mask no longer limits the hit area, so the point at x 520 that was just refused
    // is now accepted.
    mask.SetEnabled(false);
    EXPECT_TRUE(button.HitTest({520, 300}, nullptr));

    group.SetBlocksRaycasts(false);
    EXPECT_FALSE(button.HitTest({460, 300}, nullptr));
    // The button's new group blocks raycasts by default. Ignoring its parents cuts off the panel's
    // group, which still has blocking switched off.
    CanvasGroup& own = button.gameObject().AddComponent<CanvasGroup>();
    own.SetIgnoreParentGroups(true);
    EXPECT_TRUE(button.HitTest({460, 300}, nullptr)) << "groups above one that ignores them have no say";
    // The button's own flag decides even when its groups would let the hit through.
    button.SetRaycastTarget(false);
    EXPECT_FALSE(button.HitTest({460, 300}, nullptr));
}

}  // namespace
}  // namespace engine::test
