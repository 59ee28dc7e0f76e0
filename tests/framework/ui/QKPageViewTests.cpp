// The page view under scripted drags on a fixed clock: the ring with two page objects and five pages,
// wraps and their render calls, the glide back to the centre and its timing, the first and last page,
// page turns round the ends, presses during a glide, and the mends (no pages, disabled mid-glide).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/ui/GraphicRect.h"
#include "framework/ui/QKPageView.h"
#include "runtime/engine/time/Time.h"
#include "tests/framework/ui/PagerTestSupport.h"

namespace qk {
namespace {

using Render = std::pair<int, std::string>;  // page, page object

// A view 1000 wide centred on the canvas with two page objects of its size, five pages.
class QKPageViewTest : public test::PagerTest {
protected:
    QKPageViewTest() {
        engine::RectTransform& view = CreateUI("Pager", Root(), {1000, 400});
        for (int i = 0; i < 2; ++i)
            items.push_back(&CreateUI("Page" + std::to_string(i), view.transform(), {1000, 400}));
        pager = &view.gameObject().AddComponent<QKPageView>();
        for (engine::RectTransform* item : items) pager->m_Items.emplace_back(item->transform());
        pager->onInitViewPage = [this] { pager->TotalPageNum = 5; };
        pager->onItemRender = [this](int page, engine::Transform& child) {
            renders.emplace_back(page, child.gameObject().Name());
        };
        Frame();  // Start
    }
    float X(int item) const { return items[static_cast<std::size_t>(item)]->transform().LocalPosition().x; }
    // Frames until the glide ends; the game seconds it took from the frame it started in.
    float Settle(float startedAt) {
        for (int i = 0; i < 600 && pager->AutoMoving(); ++i) Frame();
        return engine::Time::GetTime() - startedAt;
    }
    // Drags by `steps` after a first move of -10 that begins the drag (the page view ignores it on
    // page 0, where it points toward no earlier page).
    void DragFromFirstPage(std::initializer_list<float> steps) {
        Press();
        MoveBy({-10});
        MoveBy(steps);
    }
    std::string CentreObject() const {
        return items[static_cast<std::size_t>(pager->CenterPageId())]->gameObject().Name();
    }
    int LastRenderOf(const std::string& object) const {
        for (auto it = renders.rbegin(); it != renders.rend(); ++it)
            if (it->second == object) return it->first;
        return -1;
    }
    void TurnAndSettle(bool up) {
        up ? pager->OnUpPage() : pager->OnDownPage();
        Settle(0.0f);
    }

    std::vector<engine::RectTransform*> items;
    QKPageView* pager = nullptr;
    std::vector<Render> renders;
};

TEST_F(QKPageViewTest, StartLaysThePageObjectsOutOnePageApartAndTakesPointerHits) {
    EXPECT_FLOAT_EQ(pager->RectWidth(), 1000.0f);
    EXPECT_FLOAT_EQ(X(0), 0.0f);
    EXPECT_FLOAT_EQ(X(1), 1000.0f);
    EXPECT_NE(pager->GetComponent<GraphicRect>(), nullptr);
    EXPECT_TRUE(renders.empty()) << "the view renders nothing itself at start";
}

TEST_F(QKPageViewTest, DraggingMovesTheRingAndWrapsAnObjectRoundWithItsNewPage) {
    DragFromFirstPage({-100, -100, -100, -100, -100, -100});
    EXPECT_FLOAT_EQ(X(1), 400.0f);
    EXPECT_EQ(pager->PageIndex(), 1);
    EXPECT_EQ(pager->CenterPageId(), 1);
    ASSERT_EQ(renders, (std::vector<Render>{{1, "Page1"}}));

    MoveBy({-500});  // page 0's right edge passes -500: it goes round to the far end
    EXPECT_FLOAT_EQ(X(0), 900.0f);
    EXPECT_FLOAT_EQ(X(1), -100.0f);
    EXPECT_EQ(renders.back(), (Render{2, "Page0"}));
    EXPECT_EQ(pager->LeftPageId(), 1);
    EXPECT_EQ(pager->LeftPageIndex(), 1);
    EXPECT_EQ(pager->PageIndex(), 1);
}

struct ReleaseCase {
    const char* name;
    std::vector<float> drag;  // after the first move
    int page;                 // current once the glide ends
    float page0X, page1X;     // where the glide leaves the objects
};

class QKPageViewRelease : public QKPageViewTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(QKPageViewRelease, TheReleaseGlidesTheCurrentPageToTheCentreAtAPageWidthPerThreeTenths) {
    const ReleaseCase& c = GetParam();
    Press();
    MoveBy({-10});
    for (const float step : c.drag) MoveBy({step});
    const float releasedAt = engine::Time::GetTime() + kStep;
    Lift();
    EXPECT_TRUE(pager->AutoMoving());
    const float took = Settle(releasedAt);
    EXPECT_NEAR(took, 0.12f, kStep) << "400 units of a 1000-unit page";
    EXPECT_EQ(pager->PageIndex(), c.page);
    EXPECT_FLOAT_EQ(X(0), c.page0X);
    EXPECT_FLOAT_EQ(X(1), c.page1X);
    EXPECT_FALSE(pager->AutoMoving());
}

INSTANTIATE_TEST_SUITE_P(Cases, QKPageViewRelease,
                         ::testing::Values(ReleaseCase{"BackToPage0", {-400}, 0, 0.0f, 1000.0f},
                                           ReleaseCase{"OnToPage1", {-300, -300}, 1, -1000.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QKPageViewTest, DragsStopAtTheFirstAndLastPage) {
    pager->TotalPageNum = 2;
    Press();
    MoveBy({20, 50});
    EXPECT_FLOAT_EQ(X(0), 0.0f) << "page 0: nothing before it";
    Lift();
    Settle(0.0f);

    TurnAndSettle(true);
    ASSERT_EQ(pager->PageIndex(), 1);
    ASSERT_FLOAT_EQ(X(1), 0.0f);
    Press();
    MoveBy({-20, -50});
    EXPECT_FLOAT_EQ(X(1), 0.0f) << "the last page: nothing after it";
    MoveBy({30});
    EXPECT_FLOAT_EQ(X(1), 0.0f) << "still left of where the drag began";
    MoveBy({100});
    EXPECT_FLOAT_EQ(X(1), 100.0f) << "right of the drag's start the ring follows";
    Lift();
}

TEST_F(QKPageViewTest, PageTurnsGoRoundTheEnds) {
    for (int page = 1; page <= 4; ++page) {
        TurnAndSettle(true);
        ASSERT_EQ(pager->PageIndex(), page);
    }
    TurnAndSettle(true);
    EXPECT_EQ(pager->PageIndex(), 0) << "past the last page comes page 0";
    EXPECT_EQ(LastRenderOf(CentreObject()), 0);
    TurnAndSettle(false);
    EXPECT_EQ(pager->PageIndex(), 4) << "before page 0 comes the last page";
    EXPECT_EQ(LastRenderOf(CentreObject()), 4);
    EXPECT_FLOAT_EQ(X(pager->CenterPageId()), 0.0f);
}

TEST_F(QKPageViewTest, APressStopsAGlideWhereItIsAndTheNextReleaseCentresThePage) {
    DragFromFirstPage({-400});
    Lift();
    Frame();
    ASSERT_TRUE(pager->AutoMoving());
    Press();
    EXPECT_FALSE(pager->AutoMoving());
    const float stoppedAt = X(0);
    EXPECT_LT(stoppedAt, 0.0f);
    EXPECT_GT(stoppedAt, -400.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(X(0), stoppedAt) << "an interrupted glide does not centre the page";
    Lift();
    Settle(0.0f);
    EXPECT_FLOAT_EQ(X(0), 0.0f);
}

TEST_F(QKPageViewTest, ATapAtRestEndsItsGlideInTheFirstFrame) {
    Press();
    Lift();
    EXPECT_FALSE(pager->AutoMoving());
    EXPECT_FLOAT_EQ(X(0), 0.0f);
}

// Below two pages the pointer does nothing; without pages not even a page turn moves anything (no
// page could be counted).
TEST_F(QKPageViewTest, TooFewPagesKeepTheRingStill) {
    for (const int pages : {1, 0}) {
        pager->TotalPageNum = pages;
        Press();
        MoveBy({-10, -300, -300});
        Lift();
        EXPECT_FLOAT_EQ(X(0), 0.0f) << pages << " pages";
        EXPECT_FALSE(pager->AutoMoving());
    }
    pager->OnUpPage();
    pager->OnDownPage();
    Frame();
    EXPECT_FLOAT_EQ(X(0), 0.0f);
    EXPECT_TRUE(renders.empty());
}

TEST_F(QKPageViewTest, DisablingTheViewMidGlideClearsTheGlide) {
    DragFromFirstPage({-400});
    Lift();
    Frame();
    ASSERT_TRUE(pager->AutoMoving());
    pager->SetEnabled(false);
    EXPECT_FALSE(pager->AutoMoving());
    pager->SetEnabled(true);
    pager->StartToCenter(0.0f);
    EXPECT_TRUE(pager->AutoMoving()) << "a new glide runs instead of ending at once";
    Settle(0.0f);
    EXPECT_FLOAT_EQ(X(0), 0.0f);
}

}  // namespace
}  // namespace qk
