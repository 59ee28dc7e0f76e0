// The shipped UI demo layout, built from the build's asset folder with the UI components and the scroll
// list registered: it loads and lays out without an error, its list of 1,000 entries keeps only the
// visible cells alive while the wheel scrolls it, its mask clips the picture below it to the mask's
// own rectangle, and its controls answer the pointer.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/ui/EffectsRegistration.h"
#include "framework/ui/LinkImageText.h"
#include "framework/ui/ScrollList.h"
#include "framework/ui/ScrollListRegistration.h"
#include "framework/ui/SetFlowTexMaterial.h"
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
#include "tests/runtime/engine/ui/UITestSupport.h"

namespace engine::test {
namespace {

// Path inside the asset folder. The fixture loads and instantiates it anew for each test, so
// scrolling or toggling in one test does not reach the next.
constexpr const char* kDemoPath = "Assets/GameMain/QKResources/UI/Demo/UiDemo.template";

// Output-pixel bounds of a draw's vertices.
struct Bounds {
    // top takes the smallest y and bottom the largest, so a height is bottom - top.
    float left, top, right, bottom;
};

// Needs a draw with at least one vertex, since the first is read before the loop. Vertices (10,
// 5), (30, 5) and (30, 25) give left 10, top 5, right 30, bottom 25.
Bounds VertexBounds(const RecordedDraw& draw) {
    // Starts from a real vertex and not from zero: a picture lying wholly at positive coordinates
    // would otherwise keep left and top at 0.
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

// Builds the demo as a scene and drives it by script: SetUp loads the layout and fills the list,
// ClickAt queues pointer events in `script`, and the frames it runs carry them through `input` to
// the layout's event system. Tests then read the components found by Node, the draws in the
// backend, or `rendered`.
class UiDemoTemplateTest : public UITest {
protected:
    // The order matters: atlas lookup and component registration come before the template is
    // instantiated, because instantiating looks components up in the registry. A failed ASSERT
    // here skips the test body, but TearDown still runs, so it has to cope with members not yet
    // set.
    void SetUp() override {
        UITest::SetUp();
        const char* folder = std::getenv("SNAKE_ASSETS");
        ASSERT_NE(folder, nullptr) << "ctest sets SNAKE_ASSETS to the build's asset folder";
        assets = std::make_unique<AssetSystem>(std::make_unique<AssetFolder>(folder), &backend, queue);
        // The game's atlas rule: the group is the atlas name up to its first '_'.
        assets->Atlases().AtlasRequested().Subscribe(
            [this](const std::string& name, const SpriteAtlasManager::AtlasCallback& handIn) {
                // "Common_gold" gives the group "Common" and the path
                // ".../UI/Common/Atlas/Common_gold.spriteatlas". A name without '_' is its own
                // group, as find then returns npos and substr keeps the whole name.
                const std::string group = name.substr(0, name.find('_'));
                const std::string path =
                    "Assets/GameMain/QKResources/UI/" + group + "/Atlas/" + name + ".spriteatlas";
                // An atlas that does not load leaves the request unanswered; the callback is not
                // run with an empty one.
                if (const auto* atlas = assets->LoadNow<SpriteAtlas>(path)) handIn(*atlas);
            });
        RegisterUIComponents(registry, &assets->Atlases());
        RegisterUIInteractionComponents(registry);
        qk::RegisterScrollListComponents(registry);
        qk::RegisterEffectComponents(registry);
        // Inline images by "atlas/sprite", from the atlas files as the game's rule finds them.
        qk::LinkImageText::funLoadSprite = [this](const std::string& name) {
            // "Common_1/coin" splits into the atlas "Common_1", whose group is "Common", and the
            // sprite "coin".
            const std::string atlasName = name.substr(0, name.find('/'));
            const std::string path = "Assets/GameMain/QKResources/UI/" + atlasName.substr(0, atlasName.find('_')) +
                                     "/Atlas/" + atlasName + ".spriteatlas";
            const auto* atlas = assets->LoadNow<SpriteAtlas>(path);
            // Without a '/' the whole name serves as both atlas and sprite name, since npos + 1
            // wraps round to 0.
            const Sprite* sprite = atlas ? atlas->GetSprite(name.substr(name.find('/') + 1)) : nullptr;
            // A missing atlas or sprite yields a default Sprite, so the caller gets a value in
            // either case.
            return sprite ? *sprite : Sprite{};
        };
        // Before the template's event system subscribes, so that it reads this frame's input.
        loop.Stage(FrameStage::Input).Subscribe([this] { input.BeginFrame(); });
        auto owned = std::make_unique<ScriptedInput>();
        // The raw pointer is taken before ownership moves to `input`; the tests go on queuing
        // events through it.
        script = owned.get();
        input.SetScript(std::move(owned));

        const auto* layout = assets->LoadNow<ObjectTemplate>(kDemoPath);
        ASSERT_NE(layout, nullptr);
        root = &InstantiateTemplate(*layout, registry, scene);
        // Points the layout's own event system at the fixture's input, so that the scripted events
        // reach its controls.
        if (auto* system = root->GetComponentInChildren<EventSystem>()) system->SetInput(&input);
        list = Node("Panel/ScrollView").GetComponent<qk::ScrollList>();
        ASSERT_NE(list, nullptr);
        // Set before the count, so that the first cells' renders are recorded too.
        list->onItemRender = [this](int index, Transform&) { rendered.push_back(index); };
        list->childCount = 1000;
        // One frame lays the list out, so each test starts with its first cells in place.
        Frame();
    }
    // The sprite loader is static and captures this fixture, so it is cleared before the fixture
    // dies. The asset system holds a pointer to the backend and goes before the base class tears
    // down.
    void TearDown() override {
        qk::LinkImageText::funLoadSprite = nullptr;
        assets.reset();
        UITest::TearDown();
    }
    // A wrong path fails the test but does not stop it: the root stands in, so that callers still
    // hold a valid reference. ASSERT_NE cannot be used here, as it returns without a value.
    GameObject& Node(const std::string& path) const {
        Transform* found = root->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? found->gameObject() : *root;
    }

    // The screen point of the rectangle at `path` (`across`: 0..1 from its lower-left corner on each axis).
    Vector2 ScreenPoint(const std::string& path, Vector2 across) const {
        // Corner 0 is the lower left and corner 2 the upper right, which is enough for a rectangle
        // that is not rotated.
        std::array<Vector3, 4> corners;
        Node(path).GetComponent<RectTransform>()->GetWorldCorners(corners);
        const Vector2 low = RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
        const Vector2 high = RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
        // With corners at (100, 50) and (300, 150), `across` {0.25, 0.5} gives (150, 100).
        return {low.x + (high.x - low.x) * across.x, low.y + (high.y - low.y) * across.y};
    }
    // A press and release of the mouse at a point of the rectangle at `path` (`across`: 0..1 from its
    // lower-left corner on each axis), and the frames that deliver them.
    void ClickAt(const std::string& path, Vector2 across = {0.5f, 0.5f}) {
        // Worked out once, before the frames run; the release goes to the same point even if the
        // layout moves in between.
        const Vector2 at = ScreenPoint(path, across);
        // The press is due in the next frame and the release in the one after, so that the two
        // arrive as separate events.
        const int frame = input.FrameIndex() + 1;
        script->Press(frame, -1, at);
        script->Release(frame + 1, -1, at);
        while (script->PendingCount() > 0) Frame();
    }

    // Built with the fixture and so before SetUp, which lets it catch errors from loading and the
    // first layout.
    LogCapture log;
    Input input;
    // Owned by `input`, valid once SetUp has handed it over.
    ScriptedInput* script = nullptr;
    // Declared before `assets`, which uses it, so that it is destroyed later.
    MainThreadQueue queue;
    std::unique_ptr<AssetSystem> assets;
    ComponentRegistry registry;
    GameObject* root = nullptr;
    qk::ScrollList* list = nullptr;
    // Indices in the order the list asked for them, since the last clear.
    std::vector<int> rendered;
};

// The indices of the list's live cells, in sibling order.
std::vector<int> LiveCells(const Transform& content) {
    std::vector<int> live;
    // Cells are named by their index, and std::stoi throws on a name that does not start with a
    // number. Inactive cells are left out.
    for (int i = 0; i < content.ChildCount(); ++i)
        if (content.GetChild(i).gameObject().ActiveSelf()) live.push_back(std::stoi(content.GetChild(i).gameObject().Name()));
    return live;
}

TEST_F(UiDemoTemplateTest, LoadsBindsEverySpriteAndLogsNoError) {
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    std::vector<Image*> images;
    root->GetComponentsInChildren(true, images);
    // Guards the loop below, which would pass without checking anything if no image were found.
    EXPECT_GT(images.size(), 20u);
    for (const Image* image : images) EXPECT_TRUE(image->HasSprite()) << image->gameObject().Name();
}

TEST_F(UiDemoTemplateTest, EffectsRowShinesAndOutlinesItsLinkedTextWithAnInlineCoin) {
    const auto* shine = Node("Panel/Effects/Shine").GetComponent<qk::SetFlowTexMaterial>();
    ASSERT_NE(shine, nullptr);
    EXPECT_TRUE(shine->IsShining());
    auto* text = Node("Panel/Effects/Outlined").GetComponent<qk::LinkImageText>();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetMaterial(), nullptr);
    EXPECT_EQ(text->GetMaterial()->Kind(), ShaderKind::TextOutline);
    // Fatal, because the next line indexes the pool.
    ASSERT_EQ(text->ImagesPool().size(), 1u);
    EXPECT_EQ(text->ImagesPool()[0].Get()->GetSprite().name, "ui_Common_gold_7");

    std::vector<std::string> links;
    text->onHrefClick().Subscribe([&links](const std::string& name) { links.push_back(name); });
    ASSERT_EQ(text->HrefInfos().size(), 1u);
    ASSERT_EQ(text->HrefInfos()[0].boxes.size(), 1u);
    // The link's box is in the text's local space, so its centre goes to world and then to screen
    // space. A box at (10, 4) of size 60 x 20 has its centre at (40, 14). ClickAt cannot aim at
    // it, as it works from a whole node's rectangle.
    const Rect box = text->HrefInfos()[0].boxes[0];
    const Vector3 world = text->transform().TransformPoint(Vector2{box.x + box.width / 2, box.y + box.height / 2});
    const Vector2 at = RectTransformUtility::WorldToScreenPoint(nullptr, world);
    const int frame = input.FrameIndex() + 1;
    script->Press(frame, -1, at);
    script->Release(frame + 1, -1, at);
    while (script->PendingCount() > 0) Frame();
    // Compares the whole list, so a second event for the same click would fail as well.
    EXPECT_EQ(links, std::vector<std::string>{"shop"});
}

TEST_F(UiDemoTemplateTest, ListOfAThousandEntriesKeepsOnlyItsVisibleCellsAlive) {
    GameObject& entryTemplate = Node("Panel/ScrollView/EntryTemplate");
    EXPECT_FALSE(entryTemplate.ActiveSelf()) << "the template cell itself is never shown";
    EXPECT_EQ(list->Item(), &entryTemplate);
    EXPECT_NE(Node("Panel/ScrollView/Viewport").GetComponent<RectMask2D>(), nullptr);
    const Transform& content = Node("Panel/ScrollView/Viewport/Content").transform();
    // A viewport 464 high over cells of 44 with gaps of 4: ten lines fit, eleven are kept.
    EXPECT_EQ(content.ChildCount(), 11);
    EXPECT_EQ(LiveCells(content), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // 1,000 cells have 999 gaps between them: 8 + 44,000 + 3,996 = 48,004.
    EXPECT_FLOAT_EQ(list->ContentSize().y, 4 + 4 + 1000 * 44 + 999 * 4);

    // Drops the renders of the first layout, so that the count at the end covers scrolling alone.
    rendered.clear();
    ClickAt("Panel/ScrollView");  // the wheel goes to the view under the pointer
    const int frame = input.FrameIndex() + 1;
    for (int step = 0; step < 24; ++step) script->Scroll(frame + step, {0, -1});  // 24 wheel steps of 44 down
    while (script->PendingCount() > 0) Frame();
    // One more frame after the last wheel event, so that the list has settled before its cells are
    // read.
    Frame();
    EXPECT_EQ(content.ChildCount(), 11) << "scrolling makes no cells";
    const std::vector<int> live = LiveCells(content);
    ASSERT_FALSE(live.empty());
    // Duplicates would shrink the set: no entry may be shown by two cells.
    EXPECT_EQ(std::set<int>(live.begin(), live.end()).size(), live.size());
    // 24 steps of 44 scroll 1,056, and a line takes 44 + 4 = 48, so entry 22 comes first.
    EXPECT_EQ(*std::min_element(live.begin(), live.end()), 24 * 44 / 48);
    // The cells went from entries 0..10 to 22..32, so 11..32 came into view: 22 entries, each
    // rendered once.
    EXPECT_EQ(rendered.size(), 22u) << "one render per entry that came into view";
}

TEST_F(UiDemoTemplateTest, MaskClipsThePictureToItsOwnRectangle) {
    GameObject& frame = Node("Panel/MaskFrame");
    ASSERT_NE(frame.GetComponent<Mask>(), nullptr);
    // The portrait's texture is what tells its draw apart from the others in the backend's list.
    const TextureId portrait = Node("Panel/MaskFrame/Portrait").GetComponent<Image>()->GetSprite().texture;
    const auto draw = std::find_if(backend.draws.begin(), backend.draws.end(),
                                   [&](const RecordedDraw& d) { return d.texture == portrait; });
    ASSERT_NE(draw, backend.draws.end()) << "the portrait is drawn";
    ASSERT_TRUE(draw->clip.has_value()) << "and clipped";
    // Clipping travels with the draw as a rectangle and leaves the vertices alone, so these bounds
    // are the picture's full size.
    const Bounds picture = VertexBounds(*draw);
    const PixelRect clip = *draw->clip;
    // A smaller clip shows that something is really cut off. A picture from x 100 to 300 with a
    // clip at 140 of width 120 passes.
    EXPECT_LT(clip.width, picture.right - picture.left);
    EXPECT_LT(clip.height, picture.bottom - picture.top);
    EXPECT_GE(clip.x, picture.left);
    EXPECT_LE(clip.x + clip.width, picture.right);
}

TEST_F(UiDemoTemplateTest, ControlsAnswerThePointerWhereTheLayoutPutsThem) {
    for (const char* path : {"Panel/Buttons/AddOne", "Panel/Buttons/AddTen", "Panel/Buttons/Reset"}) {
        int clicks = 0;
        Node(path).GetComponent<Button>()->OnClick().Subscribe([&clicks] { ++clicks; });
        ClickAt(path);
        EXPECT_EQ(clicks, 1) << path;
    }

    Toggle* classic = Node("Panel/Modes/Classic").GetComponent<Toggle>();
    Toggle* endless = Node("Panel/Modes/Endless").GetComponent<Toggle>();
    ASSERT_TRUE(classic && endless);
    EXPECT_TRUE(classic->IsOn());
    EXPECT_FALSE(endless->CheckGraphic()->IsActiveAndEnabled()) << "an off toggle hides its check";
    // The click lands on a child of the toggle, not on the toggle's own object.
    ClickAt("Panel/Modes/Endless/Label");
    EXPECT_TRUE(endless->IsOn()) << "its label takes the click for it";
    EXPECT_FALSE(classic->IsOn()) << "the group keeps one mode on";

    Slider* volume = Node("Panel/Volume").GetComponent<Slider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->Value(), 0.6f);
    // Aims at the area the handle travels in, a quarter of the way along, so the expected value is
    // 0.25; the tolerance allows for rounding to a screen point.
    ClickAt("Panel/Volume/HandleSlideArea", {0.25f, 0.5f});
    EXPECT_NEAR(volume->Value(), 0.25f, 0.01f) << "a press on the track moves the handle there";

    // Hides the fixture's member of the same name: this is the scroll view on that node, not the
    // cell list.
    ScrollRect* list = Node("Panel/ScrollView").GetComponent<ScrollRect>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Content(), Node("Panel/ScrollView/Viewport/Content").GetComponent<RectTransform>());
    EXPECT_FALSE(list->Horizontal());
}

}  // namespace
}  // namespace engine::test
