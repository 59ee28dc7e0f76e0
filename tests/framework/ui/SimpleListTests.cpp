// The simple recycled lists and the snapping page view: item objects with the spare lines along the
// scroll axis, binding and re-binding on scroll (the bound items always show the range the content
// position asks for), refresh in place and with no entries, the page positions, the snap on release,
// and the mends (spare lines, content no wider than the view).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/PageView.h"
#include "framework/ui/UIHorizontal.h"
#include "framework/ui/UIVertical.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"
#include "tests/runtime/engine/ui/UITestSupport.h"
#include "tests/support/LogRecorder.h"

namespace qk {
namespace {

// A list object of `size` with a scroll view over "Viewport/Content" and the item template "Viewport/item".
class SimpleListTest : public engine::test::UITest {
protected:
    template <class List>
    List& MakeList(engine::Vector2 size) {
        engine::RectTransform& root = CreateUI("List", CreateCanvas().transform(), size);
        engine::RectTransform& viewport = CreateUI("Viewport", root.transform(), size);
        content = &CreateUI("Content", viewport.transform(), size);
        content->SetAnchors({0, 1}, {0, 1});
        CreateUI("item", viewport.transform(), {10, 10});
        engine::ScrollRect& scroll = root.gameObject().AddComponent<engine::ScrollRect>();
        scroll.SetContent(content);
        scroll.SetViewport(&viewport);
        scroll.SetMovementType(engine::ScrollMovementType::Unrestricted);
        scroll.SetInertia(false);
        return root.gameObject().AddComponent<List>();
    }
    int ShownItems() const {
        int shown = 0;
        for (int i = 0; i < content->transform().ChildCount(); ++i)
            shown += content->transform().GetChild(i).gameObject().ActiveSelf() ? 1 : 0;
        return shown;
    }
    // Every bound item is named by its index, placed where GetPos puts it, and filled with it.
    void ExpectBound(const UIRecycledList& list, int first, int last) {
        std::vector<int> keys;
        for (const auto& [index, item] : list.BoundItems()) {
            keys.push_back(index);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->gameObject().Name(), std::to_string(index));
            engine::test::ExpectNear(item->gameObject().GetComponent<engine::RectTransform>()->AnchoredPosition(),
                                     list.GetPos(index), 1e-4f, "item " + std::to_string(index));
            EXPECT_EQ(filled[item->gameObject().Name()], index);
        }
        std::vector<int> expected;
        for (int i = first; i <= last; ++i) expected.push_back(i);
        EXPECT_EQ(keys, expected);
    }
    UIRecycledList::UpdateListItemEvent Filler() {
        return [this](engine::Transform& item, int index) { filled[item.gameObject().Name()] = index; };
    }
    void ScrollTo(engine::Vector2 position) {
        content->SetAnchoredPosition(position);
        Frame();  // the scroll view reports the move in its late update
    }

    engine::RectTransform* content = nullptr;
    std::map<std::string, int> filled;
};

TEST_F(SimpleListTest, AShortListShowsOnlyItsEntriesAndScrollingRebindsNothing) {
    UIVertical& list = MakeList<UIVertical>({100, 500});
    list.Init(100, 100, 1, 5);
    EXPECT_EQ(list.CreateCount(), 7);
    list.InitList(3, Filler());
    EXPECT_EQ(ShownItems(), 3);
    ScrollTo({0, 150});
    ExpectBound(list, 0, 2);
}

struct ScrollCase {
    float scrolled;
    int firstBound;
};

class SimpleListScroll : public SimpleListTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(SimpleListScroll, ScrollingDownBindsTheRangeTheContentPositionAsksFor) {
    UIVertical& list = MakeList<UIVertical>({100, 500});
    list.Init(100, 100, 1, 5);
    list.InitList(100, Filler());
    EXPECT_EQ(list.RowSum(), 100);
    engine::test::ExpectNear(list.ContentSize(), {100, 10000}, 0.0f, "content");
    ScrollTo({0, GetParam().scrolled});
    ExpectBound(list, GetParam().firstBound, GetParam().firstBound + 6);
    EXPECT_EQ(content->transform().ChildCount(), 7) << "no item objects beyond the seven";
}

INSTANTIATE_TEST_SUITE_P(Positions, SimpleListScroll,
                         ::testing::Values(ScrollCase{250, 2}, ScrollCase{200, 1}, ScrollCase{80, 0},
                                           ScrollCase{9600, 93}, ScrollCase{4050, 40}));

// Jumping about and back rebinds the same seven objects; the bound range always follows the position.
TEST_F(SimpleListTest, ScrollingBackAndForthKeepsTheBoundRangeWithTheSameObjects) {
    UIVertical& list = MakeList<UIVertical>({100, 500});
    list.Init(100, 100, 1, 5);
    list.InitList(100, Filler());
    // Position -> first index: the first line still partly in view, and at most the last seven.
    const std::pair<float, int> jumps[] = {{1234, 12}, {333, 3}, {9999, 93}, {0, 0}, {560, 5}, {9400, 93}};
    for (const auto& [y, first] : jumps) {
        ScrollTo({0, y});
        ExpectBound(list, first, first + 6);
    }
    EXPECT_EQ(content->transform().ChildCount(), 7);
}

// The two spare lines go along the scroll axis: a vertical grid of 3 columns shown 2 rows deep keeps
// 3 items a row and makes 4 rows; the horizontal grid mirrors it.
TEST_F(SimpleListTest, SpareLinesGoAlongTheScrollAxis) {
    UIVertical& vertical = MakeList<UIVertical>({300, 200});
    vertical.Init(100, 100, 3, 2);
    EXPECT_EQ(vertical.columnCount, 3);
    EXPECT_EQ(vertical.rowCount, 4);
    EXPECT_EQ(vertical.CreateCount(), 12);
    engine::test::ExpectNear(vertical.GetPos(5), {200, -100}, 0.0f, "vertical index 5");

    UIHorizontal& horizontal = MakeList<UIHorizontal>({200, 300});
    horizontal.Init(100, 100, 2, 3);
    EXPECT_EQ(horizontal.rowCount, 3);
    EXPECT_EQ(horizontal.columnCount, 4);
    engine::test::ExpectNear(horizontal.GetPos(5), {100, -200}, 0.0f, "horizontal index 5");
    horizontal.InitList(50, Filler());
    EXPECT_EQ(horizontal.ColumnSum(), 17);
    ScrollTo({-450, 0});
    ExpectBound(horizontal, 12, 23);
}

TEST_F(SimpleListTest, RefreshKeepsThePositionAndWithNoEntriesHidesEveryItem) {
    UIVertical& list = MakeList<UIVertical>({100, 500});
    list.Init(100, 100, 1, 5);
    list.SetOffset(0, 10);
    list.InitList(100, Filler());
    ScrollTo({0, 1150});  // 110 a line
    const int first = list.StartIndex();
    ASSERT_EQ(first, 10);
    list.Refresh(60, Filler());
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1150.0f);
    ExpectBound(list, first, first + 6);
    list.Refresh(0, Filler());
    EXPECT_EQ(ShownItems(), 0);
    EXPECT_TRUE(list.BoundItems().empty());
}

TEST_F(SimpleListTest, NoItemsAcrossTheScrollAxisIsRefused) {
    support::LogRecorder log;
    UIVertical& list = MakeList<UIVertical>({100, 500});
    list.Init(100, 100, 0, 5);
    EXPECT_EQ(list.CreateCount(), 0);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "横纵不能为0！"));
    list.InitList(10, Filler());
    EXPECT_TRUE(list.BoundItems().empty());
}

// A 400-wide page view over a content of `pages` page widths.
class PageViewTest : public engine::test::UITest {
protected:
    PageView& MakeView(int pages, float contentWidth) {
        engine::RectTransform& root = CreateUI("Pages", CreateCanvas().transform(), {400, 300});
        content = &CreateUI("Content", root.transform(), {contentWidth, 300});
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        for (int i = 0; i < pages; ++i) CreateUI("Page" + std::to_string(i), content->transform(), {400, 300});
        scroll = &root.gameObject().AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetInertia(false);
        PageView& view = root.gameObject().AddComponent<PageView>();
        view.OnPageChanged = [this](int page) { changes.push_back(page); };
        view.Init();
        return view;
    }
    void Release(PageView& view, float from, float at) {
        engine::PointerEventData data;
        scroll->SetHorizontalNormalizedPosition(from);
        view.OnBeginDrag(data);
        scroll->SetHorizontalNormalizedPosition(at);
        view.OnEndDrag(data);
    }
    void SettleGlide(const PageView& view) {
        for (int i = 0; i < 120 && view.Gliding(); ++i) Frame();
    }

    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<int> changes;
};

TEST_F(PageViewTest, PagesOfTheViewsWidthSitEvenlyAndAReleaseSnapsToTheNearest) {
    support::LogRecorder log;
    PageView& view = MakeView(4, 1600);
    view.mChildCount = 4;
    EXPECT_EQ(view.PagePositions(), (std::vector<float>{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
    EXPECT_TRUE(log.Has(engine::LogType::Log, "子预制数量：4"));
    Release(view, 0.0f, 0.4f);
    EXPECT_EQ(changes, std::vector<int>{1});
    SettleGlide(view);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f / 3.0f, 1e-4f);

    view.sensitivity = 1.0f;
    Release(view, 1.0f / 3.0f, 0.5f);  // pushed on to 0.67
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}

TEST_F(PageViewTest, APageBeyondTheChildCountIsRefusedAndTheViewGlidesBack) {
    support::LogRecorder log;
    PageView& view = MakeView(4, 1600);
    view.mChildCount = 2;
    view.pageTo(1);
    Release(view, 1.0f / 3.0f, 0.9f);
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "由于目标页码和子预制数量不匹配，不做操作：3---子预制数量：2"));
    SettleGlide(view);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(view.CurrentPageIndex(), 1);
}

TEST_F(PageViewTest, JumpsToPagesThatDoNotExistAreRefused) {
    support::LogRecorder log;
    PageView& view = MakeView(4, 1600);
    view.pageTo(2);
    view.pageTo(-1);
    view.pageTo(4);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 2.0f / 3.0f, 1e-4f);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"页码不存在", "页码不存在"}));
}

TEST_F(PageViewTest, AContentNoWiderThanTheViewIsOnePageAtTheStart) {
    PageView& view = MakeView(1, 400);
    EXPECT_EQ(view.PagePositions(), std::vector<float>{0.0f});
    view.mChildCount = 1;
    Release(view, 0.0f, 0.0f);
    EXPECT_EQ(changes, std::vector<int>{0});
}

}  // namespace
}  // namespace qk
