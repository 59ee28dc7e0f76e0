// The shipped UI demo layout, built from the build's asset folder with the UI components registered:
// it loads and lays out without an error, keeps the row template the demo clones its list from, and
// its mask clips the picture below it to the mask's own rectangle.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Mask.h"
#include "runtime/engine/ui/RectMask2D.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine::test {
namespace {

constexpr const char* kDemoPath = "Assets/GameMain/QKResources/UI/Demo/UiDemo.template";

// Output-pixel bounds of a draw's vertices.
struct Bounds {
    float left, top, right, bottom;
};

Bounds VertexBounds(const RecordedDraw& draw) {
    Bounds b{draw.vertices[0].position.x, draw.vertices[0].position.y, draw.vertices[0].position.x,
             draw.vertices[0].position.y};
    for (const Vertex& v : draw.vertices) {
        b.left = std::min(b.left, v.position.x);
        b.top = std::min(b.top, v.position.y);
        b.right = std::max(b.right, v.position.x);
        b.bottom = std::max(b.bottom, v.position.y);
    }
    return b;
}

class UiDemoTemplateTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        const char* folder = std::getenv("SNAKE_ASSETS");
        ASSERT_NE(folder, nullptr) << "ctest sets SNAKE_ASSETS to the build's asset folder";
        assets = std::make_unique<AssetSystem>(std::make_unique<AssetFolder>(folder), &backend, queue);
        // The game's atlas rule: the group is the atlas name up to its first '_'.
        assets->Atlases().AtlasRequested().Subscribe(
            [this](const std::string& name, const SpriteAtlasManager::AtlasCallback& handIn) {
                const std::string group = name.substr(0, name.find('_'));
                const std::string path =
                    "Assets/GameMain/QKResources/UI/" + group + "/Atlas/" + name + ".spriteatlas";
                if (const auto* atlas = assets->LoadNow<SpriteAtlas>(path)) handIn(*atlas);
            });
        RegisterUIComponents(registry, &assets->Atlases());

        const auto* layout = assets->LoadNow<ObjectTemplate>(kDemoPath);
        ASSERT_NE(layout, nullptr);
        root = &InstantiateTemplate(*layout, registry, scene);
        Frame();
    }
    void TearDown() override {
        assets.reset();
        UITest::TearDown();
    }
    GameObject& Node(const std::string& path) const {
        Transform* found = root->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->gameObject() : *root;
    }

    LogCapture log;
    MainThreadQueue queue;
    std::unique_ptr<AssetSystem> assets;
    ComponentRegistry registry;
    GameObject* root = nullptr;
};

TEST_F(UiDemoTemplateTest, LoadsBindsEverySpriteAndLogsNoError) {
    EXPECT_EQ(log.errors, std::vector<std::string>{});
    std::vector<Image*> images;
    root->GetComponentsInChildren(true, images);
    EXPECT_GT(images.size(), 20u);
    for (const Image* image : images) EXPECT_TRUE(image->HasSprite()) << image->gameObject().Name();
}

TEST_F(UiDemoTemplateTest, ListKeepsAnInactiveRowTemplateWithALabelUnderAClippedViewport) {
    GameObject& rowTemplate = Node("Panel/ScrollView/Viewport/Content/RowTemplate");
    EXPECT_FALSE(rowTemplate.ActiveSelf()) << "the template row itself is never shown";
    EXPECT_NE(rowTemplate.GetComponentInChildren<Text>(true), nullptr);
    EXPECT_NE(Node("Panel/ScrollView/Viewport").GetComponent<RectMask2D>(), nullptr);
}

TEST_F(UiDemoTemplateTest, MaskClipsThePictureToItsOwnRectangle) {
    GameObject& frame = Node("Panel/MaskFrame");
    ASSERT_NE(frame.GetComponent<Mask>(), nullptr);
    const TextureId portrait = Node("Panel/MaskFrame/Portrait").GetComponent<Image>()->GetSprite().texture;
    const auto draw = std::find_if(backend.draws.begin(), backend.draws.end(),
                                   [&](const RecordedDraw& d) { return d.texture == portrait; });
    ASSERT_NE(draw, backend.draws.end()) << "the portrait is drawn";
    ASSERT_TRUE(draw->clip.has_value()) << "and clipped";
    const Bounds picture = VertexBounds(*draw);
    const PixelRect clip = *draw->clip;
    EXPECT_LT(clip.width, picture.right - picture.left);
    EXPECT_LT(clip.height, picture.bottom - picture.top);
    EXPECT_GE(clip.x, picture.left);
    EXPECT_LE(clip.x + clip.width, picture.right);
}

}  // namespace
}  // namespace engine::test
