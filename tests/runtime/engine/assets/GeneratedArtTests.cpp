// The placeholder art the build draws (tools/artgen) loads through the asset system from the build's
// asset folder: every atlas without a logged problem, and the sprites the game asks for by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/TextureAsset.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

// Loads the build's generated art through a real AssetFolder and AssetSystem, with a renderer that
// draws nothing. One test walks the folder and loads what it finds; the other looks up a fixed
// table of atlas and sprite names. Both rely on SNAKE_ASSETS naming the asset folder, and stop in
// set-up without it. Errors logged along the way are captured, so a load that succeeds with a
// complaint still fails the first test.
struct WantedSprite {
    const char* atlasPath;
    const char* sprite;
};

// Names the game builds in code, and some the data tables hold (the generator takes those from the
// tables themselves).
const WantedSprite kWanted[] = {
    {"Assets/GameMain/QKResources/UI/Snake/Atlas/Snake_Body.spriteatlas", "Body_01"},
    {"Assets/GameMain/QKResources/UI/StaticFace/Atlas/StaticFace_Eyes.spriteatlas", "Eyes_69"},
    {"Assets/GameMain/QKResources/UI/StaticFace/Atlas/StaticFace_Mouth.spriteatlas", "Mouth_60"},
    {"Assets/GameMain/QKResources/UI/Face/Atlas/Face.spriteatlas", "ui_Face_101_6"},
    {"Assets/GameMain/QKResources/UI/Food/Atlas/Food.spriteatlas", "Food_Cake_Cupcake"},
    {"Assets/GameMain/QKResources/UI/Prop/Atlas/Prop.spriteatlas", "ui_Prop_7"},
    {"Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas", "ui_Common_gold_7"},
    {"Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas", "ui_Common_badge_1"},
    {"Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas", "ui_Common_icon_9"},
    {"Assets/GameMain/QKResources/UI/Common/Atlas/Common_Reaction.spriteatlas", "ui_Reaction_1"},
    {"Assets/GameMain/QKResources/UI/Reaction/Atlas/Reaction_Group1.spriteatlas", "6"},
    {"Assets/GameMain/QKResources/UI/Battle/Atlas/Battle.spriteatlas", "PWP_yd_shiwu"},
    {"Assets/GameMain/QKResources/UI/Battle/Atlas/Battle.spriteatlas", "PWP_yd_juese"},
    {"Assets/GameMain/QKResources/UI/Battle/Atlas/Battle.spriteatlas", "PWP_yd_diren"},
    {"Assets/GameMain/QKResources/UI/Battle/Atlas/Battle.spriteatlas", "swx"},
    {"Assets/GameMain/QKResources/UI/BattleRank/Atlas/BattleRank.spriteatlas", "ui_Common_rank_3"},
    {"Assets/GameMain/QKResources/UI/Wardrobe/Atlas/Wardrobe.spriteatlas", "ui_Style_box_6"},
    {"Assets/GameMain/QKResources/UI/Challenge/Atlas/Challenge.spriteatlas", "ui_Achievement_icon_3"},
    {"Assets/GameMain/QKResources/UI/CommonHome/Atlas/CommonHome.spriteatlas", "ZJM_tb_touxiang"},
    {"Assets/GameMain/QKResources/UI/PlayerIcon/Atlas/PlayerIcon.spriteatlas", "ui_Common_portrait_55"},
};

// Each test gets its own system and so an empty cache. The log capture is the first member, so it
// is in place before anything is loaded.
class GeneratedArt : public testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("SNAKE_ASSETS");
        // A fatal failure in SetUp makes the framework skip the test body, so `assets` is not used
        // while null.
        ASSERT_NE(root, nullptr) << "ctest sets SNAKE_ASSETS to the build's asset folder";
        folder = root;
        assets = std::make_unique<AssetSystem>(std::make_unique<AssetFolder>(folder), &renderer, queue);
    }
    // Asset paths of the generated files with this extension, sorted.
    std::vector<std::string> Generated(const std::string& extension) const {
        std::vector<std::string> paths;
        // Only GameMain/QKResources is searched, but paths are made relative to the root above it:
        // <root>/GameMain/QKResources/x.png becomes Assets/GameMain/QKResources/x.png. The
        // iterator throws if the folder does not exist.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "GameMain" / "QKResources"))
            if (entry.path().extension() == extension)
                paths.push_back("Assets/" + std::filesystem::relative(entry.path(), folder).generic_string());
        // Directory iteration has no fixed order; sorting makes failures appear in the same order
        // on each run.
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    test::LogCapture log;
    std::filesystem::path folder;
    MainThreadQueue queue;
    NullRenderBackend renderer;
    std::unique_ptr<AssetSystem> assets;
};

TEST_F(GeneratedArt, EveryAtlasAndPictureLoadsCleanly) {
    const std::vector<std::string> atlases = Generated(".spriteatlas");
    // Without a minimum, an empty folder would pass, as the loop below would check nothing.
    EXPECT_GE(atlases.size(), 10u);
    for (const std::string& path : atlases) {
        const SpriteAtlas* atlas = assets->LoadNow<SpriteAtlas>(path);
        ASSERT_NE(atlas, nullptr) << path;
        EXPECT_GT(atlas->SpriteCount(), 0) << path;
    }
    for (const std::string& path : Generated(".png")) {
        // Pictures inside an Atlas folder are not loaded as separate textures here.
        if (path.find("/Atlas/") != std::string::npos) continue;
        EXPECT_NE(assets->LoadNow<TextureAsset>(path), nullptr) << path;
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(GeneratedArt, HoldsTheSpritesTheGameAsksFor) {
    for (const WantedSprite& wanted : kWanted) {
        // Several rows share an atlas; after the first row, the request is answered from the
        // cache.
        const SpriteAtlas* atlas = assets->LoadNow<SpriteAtlas>(wanted.atlasPath);
        ASSERT_NE(atlas, nullptr) << wanted.atlasPath;
        const Sprite* sprite = atlas->GetSprite(wanted.sprite);
        // The message names both atlas and sprite, since the table has many rows and the first gap
        // ends the test.
        ASSERT_NE(sprite, nullptr) << wanted.atlasPath << " lacks " << wanted.sprite;
        EXPECT_FALSE(sprite->IsEmpty());
    }
    // Get does not load anything. It finds the atlas because the table above includes
    // Common.spriteatlas, so removing those rows would break this part.
    const SpriteAtlas* common =
        assets->Get<SpriteAtlas>("Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas");
    ASSERT_NE(common, nullptr);
    const Sprite* panel = common->GetSprite("ui_Common_panel_1");
    ASSERT_NE(panel, nullptr);
    // The border must hold at least one non-zero side; a sprite can load and have a picture yet
    // still lack it.
    EXPECT_FALSE(panel->border.IsZero()) << "panels are nine-sliced";
}

}  // namespace
}  // namespace engine
