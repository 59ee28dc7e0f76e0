// The scroll list against a simple model under random counts, jumps, drags and glides: after every step
// the cells alive are exactly the window of the content's position, every entry inside the view is
// among them, each shows the index it was last rendered with at that index's place, the pool stays
// within its bound, a count change keeps the view inside the content, and scrolling renders a cell
// only when it takes a new index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "tests/framework/ui/ScrollListTestWorld.h"

namespace qk::test {
namespace {

using Arrangement = ScrollList::Arrangement;

struct OracleCase {
    const char* name;
    ListLayout layout;
};

const OracleCase kCases[] = {
    {"Rows", {.view = {400, 500}, .cell = {380, 80}, .rowSpace = 10, .marginTop = 20, .marginBottom = 10}},
    {"Grid", {.view = {400, 450}, .cell = {100, 100}, .perLine = 3, .rowSpace = 6, .columuSpace = 5,
              .marginTop = 4, .marginLeft = 20, .marginRight = 20}},
    {"Columns", {.arrangement = Arrangement::Horizontal, .view = {600, 300}, .cell = {120, 100}, .perLine = 2,
                 .rowSpace = 4, .columuSpace = 8, .marginTop = 10, .marginLeft = 12, .marginRight = 6}},
};

class ScrollListOracleTest : public ScrollListTest, public ::testing::WithParamInterface<OracleCase> {
protected:
    void SetUp() override {
        ScrollListTest::SetUp();
        layout = GetParam().layout;
        Build(layout);
        list->onItemRender = [this](int index, engine::Transform& child) {
            if (scrolling) {
                const auto last = lastRendered.find(child.Id());
                EXPECT_TRUE(last == lastRendered.end() || last->second != index)
                    << "scrolling re-rendered cell showing " << index << " at step " << step;
            }
            lastRendered[child.Id()] = index;
        };
        list->childCount = 40;
        Frame();
    }

    bool Vertical() const { return layout.arrangement == Arrangement::Vertical; }
    // Along the scrolling: how far the content has scrolled, the cell's extent, the gap, the view.
    float Scrolled() const { return Vertical() ? Position().y : -Position().x; }
    float Extent() const { return Vertical() ? list->ItemSize().y : list->ItemSize().x; }
    float Gap() const { return Vertical() ? list->rowSpace : list->columuSpace; }
    float ViewExtent() const { return Vertical() ? layout.view.y : layout.view.x; }
    float LeadMargin() const { return Vertical() ? layout.marginTop : layout.marginLeft; }

    // The window of the content's position, as the list's rule defines it.
    std::pair<int, int> ExpectedWindow() const {
        const int n = layout.perLine;
        const float pitch = Extent() + Gap();
        const float v = Scrolled() - LeadMargin() + Gap();
        const int line = v < 0 ? 0 : static_cast<int>(std::floor(v / pitch));
        const int lines = static_cast<int>(std::floor((ViewExtent() + Extent()) / pitch)) + 1;
        return {line * n, std::min((line + lines) * n, list->ChildCount())};
    }
    // Where an entry's cell belongs: its top-left corner in the content.
    engine::Vector2 Place(int index) const {
        const float line = static_cast<float>(index / layout.perLine);
        const float k = static_cast<float>(index % layout.perLine);
        const engine::Vector2 size = list->ItemSize();
        if (Vertical())
            return {layout.marginLeft + k * (size.x + list->columuSpace), -layout.marginTop - line * (size.y + list->rowSpace)};
        return {layout.marginLeft + line * (size.x + list->columuSpace), -layout.marginTop - k * (size.y + list->rowSpace)};
    }

    void Check() {
        SCOPED_TRACE("step " + std::to_string(step));
        const auto [start, end] = ExpectedWindow();
        const auto shown = Shown();
        std::vector<int> indices;
        for (const auto& [index, id] : shown) indices.push_back(index);
        ASSERT_EQ(indices, Range(start, end)) << "scrolled " << Scrolled() << ", count " << list->ChildCount();
        const int lines = static_cast<int>(std::floor((ViewExtent() + Extent()) / (Extent() + Gap()))) + 1;
        EXPECT_LE(PoolSize(), lines * layout.perLine);
        for (const auto& [index, id] : shown) {
            engine::Transform* cell = content->transform().Find(std::to_string(index));
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(lastRendered[id], index) << "a cell shows an index it was not rendered with";
            EXPECT_EQ(cell->gameObject().GetComponent<UICell>()->Idx, index);
            const engine::Vector2 at = cell->gameObject().GetComponent<engine::RectTransform>()->AnchoredPosition();
            EXPECT_NEAR(at.x, Place(index).x, 0.01f) << index;
            EXPECT_NEAR(at.y, Place(index).y, 0.01f) << index;
        }
        // Every entry the view shows part of has a live cell.
        const float pitch = Extent() + Gap();
        for (int index = 0; index < list->ChildCount(); ++index) {
            const float near = LeadMargin() + static_cast<float>(index / layout.perLine) * pitch;
            if (near < Scrolled() + ViewExtent() && near + Extent() > Scrolled()) {
                EXPECT_TRUE(index >= start && index < end) << "entry " << index << " is in view without a cell";
            }
        }
    }
    // Right after a count change: the content does not stand past the end of its scroll range (an
    // ignored removal changes nothing, and the content may still be pulled past its edge then).
    void CheckInsideContent(int countBefore) {
        if (list->ChildCount() == countBefore) return;
        const engine::Vector2 size = list->ContentSize();
        const float range = std::max(0.0f, Vertical() ? size.y - layout.view.y : size.x - layout.view.x);
        EXPECT_LE(Scrolled(), range + 0.01f) << "step " << step;
    }

    void RandomStep(std::mt19937& random) {
        const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        const int count = list->ChildCount();
        scrolling = false;
        switch (pick(0, 9)) {
            case 0:
                list->SetChildCount(pick(0, 1) == 0 ? pick(0, 12) : pick(0, 240));
                CheckInsideContent(count);
                break;
            case 1:
                list->AddChild(pick(-1, count));
                break;
            case 2:
                list->RemoveChild(pick(-1, count));
                CheckInsideContent(count);
                break;
            case 3:
                list->JumpToViewItem(pick(0, std::max(0, count - 1)), static_cast<float>(pick(0, 4)) / 4.0f);
                break;
            case 4:
                scrolling = true;
                list->JumpToViewItem(pick(0, count), false);
                break;
            case 5:
            case 6: {
                scrolling = true;
                const float amount = static_cast<float>(pick(-60, 60));
                Drag(Vertical() ? engine::Vector2{0, amount} : engine::Vector2{amount, 0}, pick(2, 6));
                break;
            }
            case 7:
                scrolling = true;
                Frames(pick(1, 30));
                break;
            case 8:
                list->RefreshViewItem();
                break;
            default:
                if (pick(0, 1) == 0)
                    list->BackTop();
                else
                    list->BackBottom();
                break;
        }
        // A frame lets the scroll view's notice catch up with moves made by hand.
        Frame();
        scrolling = false;
    }

    ListLayout layout;
    std::map<engine::ObjectId, int> lastRendered;
    bool scrolling = false;
    int step = 0;
};

TEST_P(ScrollListOracleTest, CellsAliveAlwaysMatchTheModel) {
    std::mt19937 random(20261219);
    Check();
    for (step = 1; step <= 300 && !HasFatalFailure(); ++step) {
        RandomStep(random);
        Check();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ScrollListOracleTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OracleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qk::test
