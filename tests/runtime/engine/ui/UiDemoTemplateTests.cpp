// The shipped UI demo layout, built from the build's asset folder with the UI components registered:
// it loads and lays out without an error, keeps the row template the demo clones its list from, its
// mask clips the picture below it to the mask's own rectangle, and its controls answer the pointer.
#include <algorithm>
#include <array>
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
#include "runtime/engine/input/Input.h"
#include "runtime/engine/input/ScriptedInput.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Mask.h"
#include "runtime/engine/ui/RectMask2D.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/RectTransformUtility.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "runtime/engine/ui/events/EventSystem.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/InteractionRegistration.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/engine/ui/widgets/Toggle.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine::test {
namespace {

// Loads the demo layout through the real asset system and checks the result as a player would meet
// it. The fixture's set-up answers atlas requests, registers the components, connects scripted
// input to the layout's event system and runs one frame, so each test starts with a laid-out and
// drawn UI. The tests then look objects up by path, inspect the draws recorded in that frame, or
// click on rectangles and run further frames until the input is delivered. The set-up order
// matters: atlases and components must be ready before the layout is instantiated.
constexpr const char* kDemoPath = "Assets/GameMain/QKResources/UI/Demo/UiDemo.template";

// Output-pixel bounds of a draw's vertices.
struct Bounds {
    // The top is the smallest y and the bottom the largest, so bottom - top is a height that is
    // not negative.
    float left, top, right, bottom;
};

// Starts from the first vertex, so the draw must have at least one. Starting from zeros would pull
// the box to the origin: vertices at x 300 and 420 would give a left of 0 instead of 300.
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
        // This override replaces the base set-up, so the fixed time step has to be asked for
        // explicitly.
        UITest::SetUp();
        const char* folder = std::getenv("SNAKE_ASSETS");
        // A fatal failure in SetUp also keeps the test body from running, so the tests can rely on
        // the members set below.
        ASSERT_NE(folder, nullptr) << "ctest sets SNAKE_ASSETS to the build's asset folder";
        assets = std::make_unique<AssetSystem>(std::make_unique<AssetFolder>(folder), &backend, queue);
        // The game's atlas rule: the group is the atlas name up to its first '_'.
        assets->Atlases().AtlasRequested().Subscribe(
            [this](const std::string& name, const SpriteAtlasManager::AtlasCallback& handIn) {
                // "Common_2" gives the group "Common". Without a '_' find returns npos, and substr
                // then keeps the whole name.
                const std::string group = name.substr(0, name.find('_'));
                const std::string path =
                    "Assets/GameMain/QKResources/UI/" + group + "/Atlas/" + name + ".spriteatlas";
                // An atlas that fails to load is not handed in; the test that wants a sprite on
                // every image then shows it.
                if (const auto* atlas = assets->LoadNow<SpriteAtlas>(path)) handIn(*atlas);
            });
        RegisterUIComponents(registry, &assets->Atlases());
        RegisterUIInteractionComponents(registry);
        // Before the template's event system subscribes, so that it reads this frame's input.
        loop.Stage(FrameStage::Input).Subscribe([this] { input.BeginFrame(); });
        auto owned = std::make_unique<ScriptedInput>();
        // The input takes ownership of the script below; this plain pointer is kept so that tests
        // can still add events.
        script = owned.get();
        input.SetScript(std::move(owned));

        const auto* layout = assets->LoadNow<ObjectTemplate>(kDemoPath);
        ASSERT_NE(layout, nullptr);
        root = &InstantiateTemplate(*layout, registry, scene);
        // Connects the layout's own event system to the scripted input, which is how the clicks
        // made by ClickAt reach the controls.
        if (auto* system = root->GetComponentInChildren<EventSystem>()) system->SetInput(&input);
        // Lays out and draws once; the mask test reads the draws recorded here, and ClickAt needs
        // the rectangles in place.
        Frame();
    }
    // Drops the asset system while the backend and queue it was given still exist. This runs even
    // when SetUp stopped early, where resetting the empty pointer does nothing.
    void TearDown() override {
        assets.reset();
        UITest::TearDown();
    }
    // Finds an object by its path below the root. A wrong path is reported as a failure but does
    // not stop the test, and the root stands in so that a valid reference can be returned.
    GameObject& Node(const std::string& path) const {
        Transform* found = root->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->gameObject() : *root;
    }

    // A press and release of the mouse at a point of the rectangle at `path` (`across`: 0..1 from its
    // lower-left corner on each axis), and the frames that deliver them.
    void ClickAt(const std::string& path, Vector2 across = {0.5f, 0.5f}) {
        // Corner 0 is the lower left and corner 2 the upper right, enough to interpolate between.
        // With x from 100 to 300, an `across.x` of 0.25 gives 100 + 200 * 0.25 = 150.
        std::array<Vector3, 4> corners;
        Node(path).GetComponent<RectTransform>()->GetWorldCorners(corners);
        const Vector2 low = RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const Vector2 high = RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        const Vector2 at{low.x + (high.x - low.x) * across.x, low.y + (high.y - low.y) * across.y};
        // The current frame's input has already been read, so the press is set for the next frame
        // and the release for the one after.
        const int frame = input.FrameIndex() + 1;
        script->Press(frame, -1, at);
        script->Release(frame + 1, -1, at);
        while (script->PendingCount() > 0) Frame();
    }

    // Exists before SetUp runs, so it also holds what loading and instantiating the layout log.
    LogCapture log;
    Input input;
    ScriptedInput* script = nullptr;
    // Declared before the asset system that is given it, so it is destroyed after it.
    MainThreadQueue queue;
    std::unique_ptr<AssetSystem> assets;
    ComponentRegistry registry;
    // Owned by the scene; set once the layout has loaded.
    GameObject* root = nullptr;
};

TEST_F(UiDemoTemplateTest, LoadsBindsEverySpriteAndLogsNoError) {
    // Comparing with an empty list, rather than checking a count, prints the logged errors when
    // the test fails.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    std::vector<Image*> images;
    // The flag includes inactive objects, so images under the hidden row template are checked as
    // well.
    root->GetComponentsInChildren(true, images);
    // Keeps the loop below from passing on an empty or nearly empty list.
    EXPECT_GT(images.size(), 20u);
    for (const Image* image : images) EXPECT_TRUE(image->HasSprite()) << image->gameObject().Name();
}

TEST_F(UiDemoTemplateTest, ListKeepsAnInactiveRowTemplateWithALabelUnderAClippedViewport) {
    GameObject& rowTemplate = Node("Panel/ScrollView/Viewport/Content/RowTemplate");
    EXPECT_FALSE(rowTemplate.ActiveSelf()) << "the template row itself is never shown";
    // The row is inactive, so the search has to be told to include inactive objects.
    EXPECT_NE(rowTemplate.GetComponentInChildren<Text>(true), nullptr);
    EXPECT_NE(Node("Panel/ScrollView/Viewport").GetComponent<RectMask2D>(), nullptr);
}

TEST_F(UiDemoTemplateTest, MaskClipsThePictureToItsOwnRectangle) {
    GameObject& frame = Node("Panel/MaskFrame");
    ASSERT_NE(frame.GetComponent<Mask>(), nullptr);
    const TextureId portrait = Node("Panel/MaskFrame/Portrait").GetComponent<Image>()->GetSprite().texture;
    // A recorded draw does not say which object made it, so the portrait is recognised by its
    // sprite's texture.
    const auto draw = std::find_if(backend.draws.begin(), backend.draws.end(),
                                   [&](const RecordedDraw& d) { return d.texture == portrait; });
    ASSERT_NE(draw, backend.draws.end()) << "the portrait is drawn";
    ASSERT_TRUE(draw->clip.has_value()) << "and clipped";
    const Bounds picture = VertexBounds(*draw);
    const PixelRect clip = *draw->clip;
    // The vertices still span the full picture; the cut shows only in the clip rectangle, which
    // must be strictly smaller on both axes.
    EXPECT_LT(clip.width, picture.right - picture.left);
    EXPECT_LT(clip.height, picture.bottom - picture.top);
    EXPECT_GE(clip.x, picture.left);
    EXPECT_LE(clip.x + clip.width, picture.right);
}

TEST_F(UiDemoTemplateTest, ControlsAnswerThePointerWhereTheLayoutPutsThem) {
    for (const char* path : {"Panel/Buttons/AddOne", "Panel/Buttons/AddTen", "Panel/Buttons/Reset"}) {
        int clicks = 0;
        // The listener refers to this pass's own counter, so a button must not be clicked again
        // after its pass.
        Node(path).GetComponent<Button>()->OnClick().Subscribe([&clicks] { ++clicks; });
        ClickAt(path);
        EXPECT_EQ(clicks, 1) << path;
    }

    Toggle* classic = Node("Panel/Modes/Classic").GetComponent<Toggle>();
    Toggle* endless = Node("Panel/Modes/Endless").GetComponent<Toggle>();
    ASSERT_TRUE(classic && endless);
    EXPECT_TRUE(classic->IsOn());
    EXPECT_FALSE(endless->CheckGraphic()->IsActiveAndEnabled()) << "an off toggle hides its check";
    // Aims at the label rather than the toggle's own object, so the click has to travel up to the
    // toggle.
    ClickAt("Panel/Modes/Endless/Label");
    EXPECT_TRUE(endless->IsOn()) << "its label takes the click for it";
    EXPECT_FALSE(classic->IsOn()) << "the group keeps one mode on";

    Slider* volume = Node("Panel/Volume").GetComponent<Slider>();
    ASSERT_NE(volume, nullptr);
    // The starting value differs from the one clicked below, so the later check proves that the
    // handle moved.
    EXPECT_FLOAT_EQ(volume->Value(), 0.6f);
    // A quarter of the way across the track stands for 0.25 on a range of 0 to 1, replacing the
    // 0.6 above.
    ClickAt("Panel/Volume/HandleSlideArea", {0.25f, 0.5f});
    EXPECT_NEAR(volume->Value(), 0.25f, 0.01f) << "a press on the track moves the handle there";

    ScrollRect* list = Node("Panel/ScrollView").GetComponent<ScrollRect>();
    ASSERT_NE(list, nullptr);
    // The reference was written in the template; it must point to this instance's own content
    // object.
    EXPECT_EQ(list->Content(), Node("Panel/ScrollView/Viewport/Content").GetComponent<RectTransform>());
    EXPECT_FALSE(list->Horizontal());
}

}  // namespace
}  // namespace engine::test
