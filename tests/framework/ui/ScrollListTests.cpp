// The scroll list's layout from its template (auto-layout, window size, pool bound), the callbacks and
// their order, shrinking while scrolled, recycling on a one-line scroll, the re-render of a cell shown
// again, the scroll view's other listeners kept by a rebuild, and the empty-list jump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ui/ScrollListTestWorld.h"
#include "tests/support/LogRecorder.h"

namespace qk::test {
namespace {

using Arrangement = ScrollList::Arrangement;

struct LayoutCase {
    const char* name;
    ListLayout layout;
    int count;
    engine::Vector2 itemSize;  // after auto-layout
    // Kept in the opposite order to ListLayout, where rowSpace comes first. The cases fill these
    // two by position, so swapping them here would silently swap the expected gaps.
    float columuSpace, rowSpace;
    // Lines in the window times cells per line, or the entry count when that is smaller. The lines
    // are floor((view + cell) / (cell + gap)) + 1 along the scrolling.
    int pool;
};

// The first case has 700 - 40 of margins - 3 * 200 = 60 left for two gaps, so each widens to 30;
// its pool is (floor(1100 / 110) + 1) * 3 = 33. In the second, 3 * 250 does not fit: the gap stays
// 10, each cell gets (700 - 40 - 20) / 3 = 213.33 and its height shrinks in proportion to 85.33,
// which makes 13 lines and 39 cells.
const LayoutCase kLayouts[] = {
    {"ThreeRowsWidenTheirGaps",
     {.view = {700, 1000}, .cell = {200, 100}, .perLine = 3, .rowSpace = 10, .columuSpace = 10, .marginLeft = 20,
      .marginRight = 20},
     100, {200, 100}, 30, 10, 33},
    {"WideCellsShrinkKeepingTheirShape",
     {.view = {700, 1000}, .cell = {250, 100}, .perLine = 3, .columuSpace = 10, .marginLeft = 20, .marginRight = 20},
     100, {640.0f / 3, 100 * (640.0f / 3) / 250}, 10, 0, 39},
    {"OnePerLineOnlyNarrows",
     {.view = {400, 500}, .cell = {500, 100}, .perLine = 1, .autoLayout = false}, 100, {400, 100}, 0, 0, 7},
    {"ZeroPerLineIsOne", {.view = {400, 500}, .cell = {300, 100}, .perLine = 0}, 100, {300, 100}, 0, 0, 7},
    {"ColumnsSpreadDownTheHeight",
     {.arrangement = Arrangement::Horizontal, .view = {800, 300}, .cell = {100, 100}, .perLine = 2}, 100,
     {100, 100}, 0, 100, 20},
    {"ShortListBuildsOnlyItsCells", {.view = {400, 500}, .cell = {300, 100}}, 3, {300, 100}, 0, 0, 3},
};

class ScrollListLayoutTest : public ScrollListTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ScrollListLayoutTest, CellSizeSpacingAndPoolFollowTheTemplateAndTheView) {
    const LayoutCase& c = GetParam();
    Build(c.layout);
    // The count has to be set before the first Frame, because that frame starts the list and
    // computes the layout from these settings.
    list->childCount = c.count;
    Frame();
    EXPECT_NEAR(list->ItemSize().x, c.itemSize.x, 0.01f);
    EXPECT_NEAR(list->ItemSize().y, c.itemSize.y, 0.01f);
    EXPECT_NEAR(list->columuSpace, c.columuSpace, 0.01f);
    EXPECT_NEAR(list->rowSpace, c.rowSpace, 0.01f);
    list->BackBottom();
    Frames(2);
    EXPECT_EQ(PoolSize(), c.pool) << "scrolling to the end builds no more cells";
}

// The case name becomes part of the test name, so gtest needs it unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Templates, ScrollListLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// One cell per line, 100 high with gaps of 10, in a view 1000 high: eleven lines in the window.
class ScrollListRowsTest : public ScrollListTest {
protected:
    // Leaves the list unstarted, so each test can still set its count, flags and callbacks before
    // its first Frame.
    void SetUp() override {
        ScrollListTest::SetUp();
        Build({.view = {400, 1000}, .cell = {400, 100}, .rowSpace = 10});
    }
};

TEST_F(ScrollListRowsTest, CallbacksFireRenderThenCellAndTheStartCallbackLast) {
    list->onInitScrollList = [this] { calls.push_back("init"); };
    list->onFirstInitScrollList = [this] { calls.push_back("first"); };
    list->childCount = 2;  // given before the start: shown, but no first-count callback
    Frame();
    // A rebuild renders the window twice: where the content stood, then from the top.
    EXPECT_EQ(calls, (std::vector<std::string>{"render 0", "cell 0", "render 1", "cell 1", "render 0", "cell 0",
                                               "render 1", "cell 1", "init"}));
    calls.clear();
    // Emptying the list first makes the next count a change from 0. The step from 5 to 7 starts
    // from a filled list and must not fire the callback again.
    list->SetChildCount(0);
    list->SetChildCount(5);
    list->SetChildCount(7);
    list->SetChildCount(0);
    list->SetChildCount(3);
    const auto firsts = std::count(calls.begin(), calls.end(), "first");
    EXPECT_EQ(firsts, 2) << "once for 0 -> 5 and once for 0 -> 3";
    EXPECT_EQ(calls.back(), "first") << "after the cells of the new count are rendered";
    EXPECT_EQ(ShownIndices(), Range(0, 3));
}

// Fifty rows are 50 * 110 - 10 = 5490 high, which leaves a scroll range of 4490. Twenty rows are
// 2190 high with a range of 1190, so the view is pulled back to 1190, where line floor((1190 + 10)
// / 110) = 10 is the first in the window.
TEST_F(ScrollListRowsTest, ShrinkingWhileAtTheEndPullsTheViewBackAndRebindsInPoolOrder) {
    list->childCount = 50;
    Frame();
    // Line by line to the end, so that every cell of the pool has shown an index of the last lines.
    for (float y = 110; y < 4490; y += 110) {
        list->SetCutContentPosition({0, y});
        Frame();
    }
    list->SetCutContentPosition({0, 4490});
    Frame();
    EXPECT_FLOAT_EQ(list->ContentSize().y, 5490);
    EXPECT_EQ(ShownIndices(), Range(40, 50));
    // No Frame follows the shrink, so the renders counted below come from SetChildCount itself.
    renders.clear();
    list->SetChildCount(20);
    EXPECT_FLOAT_EQ(list->ContentSize().y, 2190);
    EXPECT_FLOAT_EQ(Position().y, 1190);
    EXPECT_EQ(ShownIndices(), Range(10, 20));
    ASSERT_EQ(RenderedIndices(), Range(10, 20));
    ASSERT_EQ(PoolSize(), 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(renders[i].cell, content->transform().GetChild(i).Id()) << "free cells are taken in pool order";
    EXPECT_FALSE(content->transform().GetChild(10).gameObject().ActiveSelf()) << "the eleventh stays hidden";
}

// Three rows take 320 of a view 1000 high, so the scroll range is 0 and the only valid position is
// the start. The frames at the end check that the scroll view's own movement does not shift the
// window afterwards.
TEST_F(ScrollListRowsTest, ShrinkingBelowTheViewBringsTheListBackToItsStart) {
    list->childCount = 50;
    Frame();
    list->BackBottom();
    list->SetChildCount(3);
    EXPECT_FLOAT_EQ(Position().y, 0) << "a window past the last entry would show nothing";
    EXPECT_EQ(ShownIndices(), Range(0, 3));
    Frames(30);
    EXPECT_EQ(ShownIndices(), Range(0, 3));
}

TEST_F(ScrollListRowsTest, ScrollingOneLineRebindsOnlyTheCellThatLeft) {
    list->childCount = 50;
    Frame();
    // Remembered by object id, since the cell's name changes once it is bound to another index.
    const engine::ObjectId top = Shown().front().second;
    renders.clear();
    calls.clear();
    list->SetCutContentPosition({0, 110});
    EXPECT_TRUE(renders.empty()) << "moving the content renders only through the scroll view's notice";
    Frame();
    EXPECT_EQ(renders, (std::vector<Render>{{11, top}}));
    EXPECT_EQ(calls, (std::vector<std::string>{"render 11", "cell 11"}));
    EXPECT_EQ(ShownIndices(), Range(1, 12));
}

TEST_F(ScrollListRowsTest, BackBottomOnAListShorterThanTheWindowRendersNothing) {
    list->childCount = 5;
    Frame();
    renders.clear();
    list->BackBottom();
    EXPECT_LT(Position().y, 0) << "the content is lower than the view";
    EXPECT_TRUE(renders.empty());
}

TEST_F(ScrollListRowsTest, ARebuildReplacesOnlyItsOwnListener) {
    int formNotices = 0;
    scroll->OnValueChanged().Subscribe([&formNotices](engine::Vector2) { ++formNotices; });
    list->childCount = 50;
    Frame();
    list->ReBuild();
    list->ReBuild();
    // Cleared after the rebuilds, so that only the single move below is counted.
    formNotices = 0;
    renders.clear();
    // Two lines of 110 in one frame give one notice; the cells of 0 and 1 leave and take 11 and
    // 12.
    list->SetCutContentPosition({0, 220});
    Frame();
    EXPECT_EQ(formNotices, 1) << "the form's listener survives the rebuilds";
    EXPECT_EQ(RenderedIndices(), (std::vector<int>{11, 12})) << "and the list listens once";
}

TEST_F(ScrollListRowsTest, JumpingOnAnEmptyListLeavesThePosition) {
    Frame();
    list->SetCutContentPosition({0, 37});
    list->JumpToViewItem(4, false);
    EXPECT_EQ(list->GetCutContentPosition(), (engine::Vector2{0, 37}));
    list->SetChildCount(30);
    // This overload scrolls to the fraction index / count of the range rather than to the line's
    // own place. Thirty rows have a range of 2290, two thirds of it is 1526.67, and floor(1536.67
    // / 110) = 13.
    list->JumpToViewItem(20, false);
    Frame();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 20.0f / 30.0f, 1e-4f);
    EXPECT_EQ(ShownIndices().front(), 13) << "the window follows the notice: 2/3 of the range is line 13";
}

// Align 0 puts the line's top at the view's top, and align 1 puts the line's end, gap included, at
// the view's bottom. Results are held within 0 to 4490: index 0 at align 1 would give -890 and
// becomes 0, index 49 at align 0 would give 5390 and becomes 4490. An align of 7 counts as 1.
TEST_F(ScrollListRowsTest, JumpWithAlignPlacesTheLineAtEitherEdgeInsideTheRange) {
    list->childCount = 50;
    Frame();
    struct Case {
        int index;
        float align;
        float y;
    } const cases[] = {{10, 0, 1100}, {10, 1, 1100 + 110 - 1000}, {0, 1, 0}, {49, 0, 4490}, {20, 7, 2200 + 110 - 1000}};
    for (const Case& c : cases) {
        list->JumpToViewItem(c.index, c.align);
        EXPECT_FLOAT_EQ(Position().y, c.y) << c.index << " at " << c.align;
    }
}

// Cells 0, 1 and 2 are taken in pool order for 11, 12 and 13, so the fourth freed cell stays
// hidden but keeps the name 3. Scrolling back finds it by that index, and even with the flag set
// the ten cells that stayed visible are not rendered again.
TEST_F(ScrollListRowsTest, ACellShownAgainIsReRenderedOnlyWithForceRender) {
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        if (force) {  // a fresh list
            engine::Destroy(list->gameObject());
            Frame();
            Build({.view = {400, 1000}, .cell = {400, 100}, .rowSpace = 10});
        }
        list->mForceRender = force;
        list->childCount = 14;  // eleven cells for fourteen entries
        Frame();
        list->SetCutContentPosition({0, 440});  // line 4: cells for 0 to 3 freed, three of them rebound
        Frame();
        EXPECT_EQ(ShownIndices(), Range(4, 14));
        renders.clear();
        list->SetCutContentPosition({0, 330});  // line 3: the cell left named 3 shows again
        Frame();
        EXPECT_EQ(ShownIndices(), Range(3, 14));
        EXPECT_EQ(RenderedIndices(), force ? std::vector<int>{3} : std::vector<int>{});
    }
}

// Child order matters here, not just which indices are shown: the recycled cell must also move
// among its siblings.
TEST_F(ScrollListRowsTest, SortingPutsANewBottomCellLastAndANewTopCellFirst) {
    list->mIsSort = true;
    list->childCount = 50;
    Frame();
    list->SetCutContentPosition({0, 110});
    Frame();
    const engine::Transform& parent = content->transform();
    EXPECT_EQ(parent.GetChild(parent.ChildCount() - 1).gameObject().Name(), "11") << "moving on: the new cell goes last";
    list->SetCutContentPosition({0, 0});
    Frame();
    EXPECT_EQ(parent.GetChild(0).gameObject().Name(), "0") << "moving back: the new cell goes to its place from the top";
    EXPECT_EQ(ShownIndices(), Range(0, 11));
}

TEST_F(ScrollListRowsTest, ACallbackChangingTheListWhileItRendersIsRefused) {
    support::LogRecorder log;
    list->childCount = 50;
    Frame();
    // Replaces the recording callback from Build, so this one records the index itself; the id is
    // not compared here and is left 0.
    list->onItemRender = [this](int index, engine::Transform&) {
        renders.push_back({index, 0});
        list->SetChildCount(3);
        list->ReBuild();
    };
    renders.clear();
    list->RefreshViewItem();
    EXPECT_EQ(renders.size(), 11u) << "the window is rendered whole";
    EXPECT_EQ(list->ChildCount(), 50);
    EXPECT_EQ(ShownIndices(), Range(0, 11));
    // Each of the eleven renders makes two refused calls, and each refusal logs one error.
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 22u);
}

// Skips Build, so the scroll view never gets a content and the fixture's list and content pointers
// stay null.
TEST_F(ScrollListTest, AListWithoutContentSaysSoAndStaysQuiet) {
    support::LogRecorder log;
    engine::Image& view = CreateImage("Bare", Root(), {0, 0}, {200, 200});
    view.gameObject().AddComponent<engine::ScrollRect>();
    ScrollList& bare = view.gameObject().AddComponent<ScrollList>();
    bool started = false;
    bare.onInitScrollList = [&started] { started = true; };
    bare.childCount = 4;
    Frame();
    EXPECT_FALSE(started);
    EXPECT_EQ(log.Messages(engine::LogType::Log),
              std::vector<std::string>{"ScrollRect Bare Has No Content, Please Check And Retry."});
    // The count is still stored without a content, while the two jumps must return without
    // touching one.
    bare.SetChildCount(9);
    bare.BackBottom();
    bare.JumpToViewItem(3, 0.5f);
    EXPECT_EQ(bare.ChildCount(), 9);
}

}  // namespace
}  // namespace qk::test
