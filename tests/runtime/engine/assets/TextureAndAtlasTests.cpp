// Pictures and sprite atlases from files: PNG decoding to exact pixels, textures made on the render
// backend and destroyed on unload, atlas files read with their sprites' fields, damaged atlases.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/ImageDecoder.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/TextureAsset.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

// Writes small pictures and atlas files into a temporary folder, loads them through an asset
// system and checks the pixels, sprites, failures and backend textures that result. A test first
// writes its files with WritePicture or temp.Write, then calls Assets to build a system over that
// folder with the renderer it wants, or with none. The null renderer counts live textures, which
// shows whether an unload or a failed load left one behind.
constexpr const char* kAtlasPath = "Assets/GameMain/QKResources/UI/Icons/Atlas/Icons.spriteatlas";
constexpr const char* kPicturePath = "Assets/GameMain/QKResources/UI/Icons/Atlas/Icons.png";

// Every pixel different, alpha included, so a swapped channel or row shows.
RgbaImage TestPicture(PixelSize size) {
    RgbaImage image;
    image.Resize(size);
    // 37 is odd, so the byte values repeat only after 256 steps. The first pixel is 11, 48, 85,
    // 122 and the second 159, 196, 233, 14, the last being 270 cut to eight bits. A 5x3 picture
    // has 60 bytes, so no value occurs twice in it.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return image;
}

class TextureAndAtlasTest : public testing::Test {
protected:
    void WritePicture(const char* assetPath, PixelSize size) {
        // A failed ASSERT leaves only this helper: the test is marked as failed, but its body
        // carries on.
        ASSERT_TRUE(SavePng(TestPicture(size), temp.FileFor(assetPath).string()));
    }
    AssetSystem& Assets(RenderBackend* backend) {
        // Each call replaces the system, so references and assets from an earlier call are no
        // longer valid. The new system starts with nothing loaded, which lets one test load the
        // same path twice with different results.
        assets = std::make_unique<AssetSystem>(std::make_unique<AssetFolder>(temp.Path()), backend, queue);
        return *assets;
    }

    test::LogCapture log;
    test::TempFolder temp;
    MainThreadQueue queue;
    NullRenderBackend renderer;
    // Declared last so that it is destroyed first, while the queue, renderer and folder it was
    // built on still exist.
    std::unique_ptr<AssetSystem> assets;
};

TEST_F(TextureAndAtlasTest, PngDecodesToTheExactPixels) {
    WritePicture(kPicturePath, {5, 3});
    std::ifstream in(temp.FileFor(kPicturePath), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const std::optional<RgbaImage> decoded = DecodeImage(bytes, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->size, (PixelSize{5, 3}));
    EXPECT_EQ(decoded->pixels, TestPicture({5, 3}).pixels);

    // The text starts with the first four bytes of the PNG signature and then breaks off from it,
    // so a decoder that checked only the start would be caught.
    EXPECT_FALSE(DecodeImage("\x89PNG but not really", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(TextureAndAtlasTest, PictureLoadsAsATextureThatUnloadDestroys) {
    WritePicture(kPicturePath, {5, 3});
    AssetSystem& system = Assets(&renderer);
    const TextureAsset* loaded = nullptr;
    system.LoadAsync<TextureAsset>(kPicturePath, 0, [&](const TextureAsset& t) { loaded = &t; }, {});
    ASSERT_TRUE(test::PumpUntil(queue, [&] { return loaded != nullptr; }));
    EXPECT_EQ(loaded->Size(), (PixelSize{5, 3}));
    EXPECT_TRUE(renderer.IsValid(loaded->Texture()));
    EXPECT_EQ(renderer.TextureSize(loaded->Texture()), (PixelSize{5, 3}));
    // The sprite made from a whole picture is named after the file without its extension, covers
    // every pixel and has its pivot in the middle.
    const Sprite whole = loaded->WholeSprite();
    EXPECT_EQ(whole.name, "Icons");
    EXPECT_EQ(whole.rect, (PixelRect{0, 0, 5, 3}));
    EXPECT_EQ(whole.pivot, (Vector2{0.5f, 0.5f}));

    // The id is copied out first because loaded points to an asset that the unload destroys.
    const TextureId texture = loaded->Texture();
    ASSERT_TRUE(system.Unload(kPicturePath));
    EXPECT_FALSE(renderer.IsValid(texture));
    EXPECT_EQ(renderer.TextureCount(), 0u);
}

TEST_F(TextureAndAtlasTest, TextureLoadsFailClearly) {
    temp.Write(kPicturePath, "not a picture");
    AssetFailure damaged;
    EXPECT_EQ(Assets(&renderer).LoadNow(kPicturePath, AssetType::Texture, &damaged), nullptr);
    EXPECT_EQ(damaged.status, AssetLoadStatus::DecodeError);
    EXPECT_TRUE(log.HasError({kPicturePath, "cannot decode picture"}));

    // The picture is valid this time, which leaves the missing renderer as the only reason to
    // fail.
    WritePicture(kPicturePath, {2, 2});
    AssetFailure noRenderer;
    EXPECT_EQ(Assets(nullptr).LoadNow(kPicturePath, AssetType::Texture, &noRenderer), nullptr);
    EXPECT_EQ(noRenderer.status, AssetLoadStatus::NoRenderer);
}

TEST_F(TextureAndAtlasTest, AtlasSpritesKeepTheirFieldsAndBadEntriesAreSkipped) {
    WritePicture(kPicturePath, {64, 32});
    // Two of the six entries survive. "outside" ends at x 60 + 8 = 68, past the width of 64, and
    // "bad border" needs 3 + 3 = 6 pixels of a 4-pixel side. The first "dot" ends at y 16 + 16 =
    // 32, exactly on the edge, and is kept. A bad entry costs only itself, not the atlas.
    temp.Write(kAtlasPath, R"({
        "texture": "Icons.png",
        "pixelsPerUnit": 50,
        "sprites": [
            {"name": "panel", "rect": [0, 0, 32, 32], "pivot": [0, 1], "border": [8, 6, 4, 2], "pixelsPerUnit": 200},
            {"name": "dot", "rect": [32, 16, 16, 16]},
            {"name": "outside", "rect": [60, 0, 8, 8]},
            {"rect": [0, 0, 4, 4]},
            {"name": "bad border", "rect": [0, 0, 4, 4], "border": [3, 0, 3, 0]},
            {"name": "dot", "rect": [0, 0, 2, 2]}
        ]})");
    const SpriteAtlas* atlas = Assets(&renderer).LoadNow<SpriteAtlas>(kAtlasPath);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "Icons");
    EXPECT_EQ(atlas->SpriteCount(), 2);

    const Sprite* panel = atlas->GetSprite("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->rect, (PixelRect{0, 0, 32, 32}));
    EXPECT_EQ(panel->pivot, (Vector2{0.0f, 1.0f}));
    EXPECT_EQ(panel->border, (SpriteBorder{8, 6, 4, 2}));
    EXPECT_EQ(panel->pixelsPerUnit, 200.0f);
    // Each sprite carries the atlas's texture id and size, so it can be used without going back to
    // the atlas.
    EXPECT_EQ(panel->texture, atlas->Texture());
    EXPECT_EQ(panel->textureSize, (PixelSize{64, 32}));
    EXPECT_TRUE(renderer.IsValid(panel->texture));

    const Sprite* dot = atlas->GetSprite("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->rect, (PixelRect{32, 16, 16, 16})) << "the first of two equal names is kept";
    EXPECT_EQ(dot->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(dot->pixelsPerUnit, 50.0f) << "the atlas's default density";
    EXPECT_EQ(atlas->GetSprite("outside"), nullptr);

    EXPECT_TRUE(log.HasError({kAtlasPath, "'outside'", "outside the 64x32 texture"}));
    // Entries are counted from 0, so the fourth one, which has no name, is entry 3.
    EXPECT_TRUE(log.HasError({kAtlasPath, "entry 3", "no name"}));
    EXPECT_TRUE(log.HasError({kAtlasPath, "'bad border'", "border"}));
    EXPECT_TRUE(log.HasError({kAtlasPath, "'dot'", "used twice"}));
}

// One atlas file that must fail to load, with the status and a piece of the message expected.
// writePicture says whether the picture beside it exists.
struct DamagedAtlasCase {
    const char* name;
    const char* json;
    bool writePicture;
    AssetLoadStatus status;
    const char* messagePart;
};

// Where the JSON itself is at fault the picture is present, so it cannot be the cause. The path
// with ".." steps climbs above the asset folder and must be refused as a path, not reported as a
// missing file.
const DamagedAtlasCase kDamagedAtlases[] = {
    {"NotJson", "{ sprites: ", true, AssetLoadStatus::DecodeError, "is not JSON"},
    {"NoTexture", R"({"sprites": []})", true, AssetLoadStatus::DecodeError, "names no texture"},
    {"NoSprites", R"({"texture": "Icons.png"})", true, AssetLoadStatus::DecodeError, "no sprites array"},
    {"TextureMissing", R"({"texture": "Icons.png", "sprites": []})", false, AssetLoadStatus::MissingFile, "Icons.png"},
    {"TextureOutsideTheFolder", R"({"texture": "../../../../../../../etc/x.png", "sprites": []})", true,
     AssetLoadStatus::RefusedPath, "is refused"},
};

// The base fixture takes no parameter, so the interface adds one and the helpers above can be
// reused.
class DamagedAtlas : public TextureAndAtlasTest, public testing::WithParamInterface<DamagedAtlasCase> {};

TEST_P(DamagedAtlas, FailsNamingTheAtlas) {
    const DamagedAtlasCase& c = GetParam();
    if (c.writePicture) WritePicture(kPicturePath, {8, 8});
    temp.Write(kAtlasPath, c.json);
    AssetFailure failure;
    EXPECT_EQ(Assets(&renderer).LoadNow(kAtlasPath, AssetType::SpriteAtlas, &failure), nullptr);
    EXPECT_EQ(failure.status, c.status);
    // The failure names the atlas that was asked for, even when its picture is what went wrong.
    EXPECT_EQ(failure.assetPath, kAtlasPath);
    EXPECT_NE(failure.message.find(kAtlasPath), std::string::npos) << failure.message;
    EXPECT_NE(failure.message.find(c.messagePart), std::string::npos) << failure.message;
    EXPECT_EQ(renderer.TextureCount(), 0u);
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedAtlas, testing::ValuesIn(kDamagedAtlases),
                         [](const testing::TestParamInfo<DamagedAtlasCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
