// Orientation layouts: the path maps of the layout trees (nested roots, the first node of a path), the
// arrangement that fits the screen copied onto the content, content without a counterpart, a template
// without a landscape tree, and the handed places (only below "LEFT/" and "RIGHT/").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/UIOrientation.h"
#include "tests/runtime/engine/ui/UITestSupport.h"

namespace qk {
namespace {

// Content "Panel/Button" and "Panel/Label" under a root; layout trees are added per test before the
// component, which builds its maps when it is created.
class UIOrientationTest : public engine::test::UITest {
protected:
    UIOrientationTest() {
        root = &CreateUI("Root", CreateCanvas().transform(), {800, 600});
        engine::RectTransform& panel = CreateUI("Panel", root->transform(), {300, 300});
        button = &CreateUI("Button", panel.transform(), {50, 50});
        label = &CreateUI("Label", panel.transform(), {60, 20});
        label->SetAnchoredPosition({5, 5});
    }
    // The node at a path below the root, made along the way where missing.
    engine::Transform& Node(const std::string& path) {
        engine::Transform* at = &root->transform();
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = path.find('/', start);
            const std::string name = path.substr(start, slash - start);
            engine::Transform* next = at->Find(name);
            at = next ? next : &CreateUI(name, *at, {300, 300}).transform();
            if (slash == std::string::npos) return *at;
            start = slash + 1;
        }
    }
    // A Panel/Button node at `at` with `size` in the layout tree at `tree` (hidden, as templates keep them).
    engine::RectTransform& Layout(const std::string& tree, engine::Vector2 at, engine::Vector2 size) {
        engine::RectTransform& node = CreateUI("Button", Node(tree + "/Panel"), size);
        node.SetAnchoredPosition(at);
        Node(tree.substr(0, tree.find('/'))).gameObject().SetActive(false);
        return node;
    }
    // As a template brings it: created inactive, then the object comes alive (maps, then the arrangement).
    UIOrientation& Attach() {
        root->gameObject().SetActive(false);
        UIOrientation& orientation = root->gameObject().AddComponent<UIOrientation>();
        orientation.SetCallBreak([this] { ++callBreaks; });
        root->gameObject().SetActive(true);
        return orientation;
    }
    engine::Vector3 ButtonAt() const { return button->transform().Position(); }
    static std::vector<std::string> Paths(const UIOrientation::PathMap& map) {
        std::vector<std::string> paths;
        for (const auto& entry : map) paths.push_back(entry.first);
        return paths;
    }

    engine::RectTransform* root = nullptr;
    engine::RectTransform* button = nullptr;
    engine::RectTransform* label = nullptr;
    int callBreaks = 0;
};

TEST_F(UIOrientationTest, MapsKeyNodesByTheirPathsBelowEachLayoutRoot) {
    const engine::RectTransform& first = Layout("PORTRAIT", {10, 0}, {50, 50});
    Layout("PORTRAIT", {99, 0}, {50, 50});                // a second Panel/Button: the first wins
    Layout("PORTRAIT/LEFT", {-10, 0}, {50, 50});
    Layout("PORTRAIT/Deep/LANDSCAPE", {7, 0}, {50, 50});  // a nested root restarts the paths
    Layout("LANDSCAPE", {20, 0}, {50, 50});
    const UIOrientation& orientation = Attach();
    EXPECT_EQ(Paths(orientation.PortraitNodes()),
              (std::vector<std::string>{"Panel", "Panel/Button", "LEFT", "LEFT/Panel", "LEFT/Panel/Button", "Deep"}));
    EXPECT_EQ(orientation.PortraitNodes()[1].second.Get(), &first);
    EXPECT_EQ(Paths(orientation.LandscapeNodes()), (std::vector<std::string>{"Panel", "Panel/Button"}));
    EXPECT_EQ(Paths(orientation.ContentNodes()), (std::vector<std::string>{"Panel", "Panel/Button"}));
}

struct ScreenCase {
    const char* name;
    int width, height;
    Orientation orientation;
    float buttonX;  // where the arrangement puts the button, from the root's centre
};

class UIOrientationScreens : public UIOrientationTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UIOrientationScreens, EnablingAppliesTheArrangementThatFitsTheScreen) {
    const ScreenCase& c = GetParam();
    SetScreen(c.width, c.height);
    Layout("PORTRAIT", {10, 0}, {40, 40}).transform().SetLocalScale({2, 2, 1});
    Layout("LANDSCAPE", {20, 0}, {70, 30});
    const engine::Vector3 labelBefore = label->transform().Position();
    UIOrientation& orientation = Attach();
    EXPECT_EQ(orientation.GetOrientation(), c.orientation);
    EXPECT_FLOAT_EQ(ButtonAt().x - root->transform().Position().x, c.buttonX);
    const bool portrait = c.orientation == Orientation::PORTRAIT;
    engine::test::ExpectNear(button->SizeDelta(), portrait ? engine::Vector2{40, 40} : engine::Vector2{70, 30}, 0.0f,
                             "size");
    EXPECT_FLOAT_EQ(button->transform().LocalScale().x, portrait ? 2.0f : 1.0f);
    EXPECT_EQ(label->transform().Position(), labelBefore) << "content without a counterpart keeps its place";
    EXPECT_EQ(callBreaks, 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, UIOrientationScreens,
                         ::testing::Values(ScreenCase{"Wide", 800, 600, Orientation::LANDSCAPE, 20},
                                           ScreenCase{"Tall", 600, 800, Orientation::PORTRAIT, 10},
                                           ScreenCase{"Square", 700, 700, Orientation::PORTRAIT, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIOrientationTest, WithoutALandscapeTreeAWideScreenLeavesTheContentAlone) {
    Layout("PORTRAIT", {10, 0}, {40, 40});
    const engine::Vector3 before = ButtonAt();
    const UIOrientation& orientation = Attach();
    EXPECT_EQ(orientation.GetOrientation(), Orientation::LANDSCAPE);
    EXPECT_EQ(ButtonAt(), before);
    EXPECT_EQ(callBreaks, 1);
}

// The hands move positions only, from the tree of the current arrangement; a node whose name merely
// begins with the hand's letters ("LEFTOVER") is no handed place.
TEST_F(UIOrientationTest, HandsMoveTheControlsToTheLeftOrRightPlacesOfTheCurrentTree) {
    Layout("PORTRAIT/LEFT", {-40, 0}, {50, 50});
    Layout("LANDSCAPE", {20, 0}, {90, 90});
    Layout("LANDSCAPE/LEFT", {-30, 0}, {10, 10});
    Layout("LANDSCAPE/RIGHT", {30, 0}, {10, 10});
    // "LEFTOVER/Panel/Button" less five letters would name the content "VER/Panel/Button".
    Layout("LANDSCAPE/LEFTOVER", {-99, 0}, {10, 10});
    Layout("LANDSCAPE/VER", {5, 0}, {10, 10});
    const engine::Transform& decoyButton = Node("VER/Panel/Button");
    UIOrientation& orientation = Attach();
    ASSERT_EQ(orientation.GetOrientation(), Orientation::LANDSCAPE);
    const float centre = root->transform().Position().x;

    orientation.DoLeft();
    EXPECT_EQ(orientation.GetLeftRightHand(), LeftRightHand::Left);
    EXPECT_FLOAT_EQ(ButtonAt().x - centre, -30.0f) << "the landscape tree's left place";
    engine::test::ExpectNear(button->SizeDelta(), {90, 90}, 0.0f, "position only");
    EXPECT_FLOAT_EQ(decoyButton.Position().x - centre, 5.0f) << "not a handed place";

    orientation.DoRight();
    EXPECT_FLOAT_EQ(ButtonAt().x - centre, 30.0f);
    orientation.DoPortrait();
    orientation.DoLeft();
    EXPECT_FLOAT_EQ(ButtonAt().x - centre, -40.0f) << "the portrait tree's left place";
    orientation.CheckLeftRight();
    EXPECT_FLOAT_EQ(ButtonAt().x - centre, -40.0f);
}

TEST_F(UIOrientationTest, TheDelayedArrangementWaitsForTheNextFrame) {
    Layout("PORTRAIT", {10, 0}, {40, 40});
    Layout("LANDSCAPE", {20, 0}, {70, 30});
    UIOrientation& orientation = Attach();
    const float centre = root->transform().Position().x;
    orientation.OnPortrait();
    EXPECT_EQ(orientation.GetOrientation(), Orientation::LANDSCAPE);
    Frame();
    EXPECT_EQ(orientation.GetOrientation(), Orientation::PORTRAIT);
    EXPECT_FLOAT_EQ(ButtonAt().x - centre, 10.0f);
    EXPECT_EQ(callBreaks, 2);
}

}  // namespace
}  // namespace qk
