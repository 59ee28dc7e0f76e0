// The card view: the layout pass (places, alpha, scale, the uneven looping row), drags that move the
// position and releases that settle it, clicks on side cards, removing and reusing cards, moving the
// top card out and back, the automatic change, and the mends (one looping card, no test cards,
// non-numeric names, a cleared top card).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/ui/GraphicRect.h"
#include "framework/ui/QKCardView.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/Image.h"
#include "tests/framework/ui/PagerTestSupport.h"

namespace qk {
namespace {

// A 600 x 300 view centred on the canvas; cards are 80 x 200 images copied from a hidden template.
class QKCardViewTest : public test::PagerTest {
protected:
    QKCardViewTest() {
        engine::RectTransform& area = CreateUI("Cards", Root(), {600, 300});
        area.gameObject().AddComponent<GraphicRect>();
        // Beside the view, not in it: the automatic change counts the view's children as cards.
        engine::Image& card = CreateImage("Card", Root(), {0, 0}, {80, 200});
        card.gameObject().SetActive(false);
        view = &area.gameObject().AddComponent<QKCardView>();
        view->cardTemplate = card.gameObject();
        view->onTopChanged.Subscribe(
            [this](engine::GameObject& top, int index) { tops.emplace_back(top.Name(), index); });
        Frame();
    }
    void Spawn(int count) {
        for (int i = 0; i < count; ++i) view->Spawn("card" + std::to_string(i));
    }
    engine::GameObject& CardAt(int index) const { return *view->Cards()[static_cast<std::size_t>(index)].root; }
    engine::Vector2 Place(int index) const {
        return CardAt(index).GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    float Alpha(int index) const { return CardAt(index).GetComponent<engine::CanvasGroup>()->Alpha(); }
    float Scale(int index) const { return CardAt(index).transform().LocalScale().x; }
    void LayOut(float current) {
        view->SetCurrent(current);
        view->Refresh(false, true);
    }

    QKCardView* view = nullptr;
    std::vector<std::pair<std::string, int>> tops;
};

TEST_F(QKCardViewTest, TheTopCardSitsInTheMiddleAndItsNeighboursStepAwaySmallerAndFainter) {
    view->m_IsScale = true;
    Spawn(3);
    LayOut(1.0f);
    const engine::Vector2 places[] = {{-100, 0}, {0, 0}, {100, 0}};
    const float alphas[] = {0.7f, 1.0f, 0.7f};
    const float scales[] = {0.8f, 1.0f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        engine::test::ExpectNear(Place(i), places[i], 1e-4f, "card " + std::to_string(i));
        EXPECT_FLOAT_EQ(Alpha(i), alphas[i]) << i;
        EXPECT_FLOAT_EQ(Scale(i), scales[i]) << i;
    }
    EXPECT_EQ(view->GetTop(), &CardAt(1));
    EXPECT_EQ(CardAt(1).transform().GetSiblingIndex(), 2) << "the top card is drawn in front";
    EXPECT_EQ(tops, (std::vector<std::pair<std::string, int>>{{"card1", 1}}));
}

TEST_F(QKCardViewTest, HalfwayBetweenTwoCardsNoCardIsOnTop) {
    Spawn(3);
    LayOut(1.0f);
    tops.clear();
    LayOut(1.5f);
    EXPECT_EQ(view->GetTop(), &CardAt(1)) << "the top stays what it was";
    EXPECT_TRUE(tops.empty());
}

TEST_F(QKCardViewTest, WithoutLoopThePositionStaysWithinTheRow) {
    Spawn(3);
    LayOut(7.0f);
    EXPECT_FLOAT_EQ(view->Current(), 2.0f);
    LayOut(-3.0f);
    EXPECT_FLOAT_EQ(view->Current(), 0.0f);
}

// h = n / 2 - 1 makes the looping row uneven: with five cards on card 0, one card to the right and
// three to the left. A single looping card stays on top (it would otherwise stand at -1).
TEST_F(QKCardViewTest, ALoopingRowWrapsFromTwoCards) {
    view->IfLoop = true;
    Spawn(5);
    LayOut(0.0f);
    const float xs[] = {0, 100, -300, -200, -100};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Place(i).x, xs[i]) << i;

    view->Clear();
    Frame();
    Spawn(1);
    LayOut(0.0f);
    EXPECT_EQ(view->GetTop(), &CardAt(0));
    EXPECT_FLOAT_EQ(Place(0).x, 0.0f);
}

TEST_F(QKCardViewTest, ADragMovesThePositionAndTheReleaseSettlesOnTheNearestCard) {
    Spawn(3);
    LayOut(1.0f);
    Press();
    MoveBy({10, 20});
    EXPECT_NEAR(view->Current(), 0.7f, 1e-5f);
    EXPECT_TRUE(view->Dragging());
    EXPECT_EQ(view->GetTop(), &CardAt(1)) << "t 0.3 still counts as on top";
    Lift();
    EXPECT_FALSE(view->Dragging());
    Seconds(0.1f);
    EXPECT_GT(view->Current(), 0.7f);
    EXPECT_LT(view->Current(), 1.0f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(view->Current(), 1.0f);

    Press();
    MoveBy({-10, -100, -100, -100});  // 3.1 cards to the left, past the last card
    EXPECT_FLOAT_EQ(view->Current(), 2.0f);
    Lift();
}

TEST_F(QKCardViewTest, AClickOnASideCardBringsItUpAndOneOnTheTopCardDoesNothing) {
    Spawn(3);
    engine::Image& badge = CreateImage("Badge", CardAt(2).transform(), {0, 0}, {40, 40});
    LayOut(0.0f);
    tops.clear();
    Click(input.FrameIndex() + 1, kCenter);  // on card 0, the top card
    RunScript();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(view->Current(), 0.0f);
    EXPECT_TRUE(tops.empty());

    Click(input.FrameIndex() + 1, kCenter + engine::Vector2{200, 0});  // on card 2's badge
    RunScript();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(view->Current(), 2.0f);
    EXPECT_EQ(view->GetTop(), &CardAt(2));
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.back(), (std::pair<std::string, int>{"card2", 2})) << "the event fires as the tween completes";
    EXPECT_TRUE(badge.gameObject().ActiveInHierarchy());
}

TEST_F(QKCardViewTest, ARemovedCardGoesToTheCacheAndIsTheNextOneSpawned) {
    Spawn(3);
    LayOut(1.0f);
    engine::GameObject* removed = &CardAt(1);
    view->Remove("card1");
    EXPECT_EQ(view->CacheCount(), 1);
    EXPECT_FALSE(removed->ActiveSelf());
    EXPECT_EQ(view->Cards().size(), 2u);
    EXPECT_EQ(view->GetTop(), &CardAt(1)) << "the row is laid out again around the same position";
    EXPECT_EQ(view->Spawn("again"), removed);
    EXPECT_TRUE(removed->ActiveSelf());
    EXPECT_EQ(view->CacheCount(), 0);
}

TEST_F(QKCardViewTest, ClearForgetsTheDestroyedTopCard) {
    Spawn(2);
    LayOut(0.0f);
    view->Clear();
    EXPECT_EQ(view->GetTop(), nullptr);
    Frame();
    EXPECT_EQ(view->GetTop(), nullptr);
    view->Move({50, 0}, 2.0f, 0.2f);  // no top card: nothing to move
    EXPECT_FALSE(view->mDisableDrag);
}

TEST_F(QKCardViewTest, TheTopCardMovesOutWithTheOthersHiddenAndBackWithThemShown) {
    Spawn(3);
    LayOut(1.0f);
    engine::GameObject& top = CardAt(1);
    view->Move({30, 40}, 2.0f, 0.2f);
    EXPECT_TRUE(view->mDisableDrag);
    EXPECT_FALSE(CardAt(0).ActiveSelf());
    Seconds(0.3f);
    engine::test::ExpectNear({top.transform().Position().x, top.transform().Position().y}, {30, 40}, 1e-3f, "out");
    EXPECT_FLOAT_EQ(top.transform().LocalScale().x, 2.0f);
    view->Refresh(false, true);
    engine::test::ExpectNear(Place(0), {-100, 0}, 1e-4f, "no layout while moved out");
    EXPECT_EQ(view->GetTop(), &top);

    view->MoveBack(0.2f);
    Seconds(0.3f);
    EXPECT_FALSE(view->mDisableDrag);
    EXPECT_TRUE(CardAt(0).ActiveSelf());
    EXPECT_FLOAT_EQ(top.transform().LocalScale().x, 1.0f);
}

// Cards named 1, 2, 3 walk back and forth; a row of other names is left alone. Start makes no cards.
TEST_F(QKCardViewTest, TheTopCardChangesByItselfAfterFiveQuietSeconds) {
    EXPECT_TRUE(view->Cards().empty());
    view->m_AutoChangeTop = true;
    Spawn(3);
    LayOut(0.0f);
    Seconds(5.5f);
    EXPECT_FLOAT_EQ(view->Current(), 0.0f) << "names that are no numbers";

    for (int i = 0; i < 3; ++i) view->SetCardName(i, std::to_string(i + 1));
    view->ResetAutoChangeTime();
    const float walk[] = {1.0f, 2.0f, 1.0f};
    for (const float expected : walk) {
        Seconds(5.5f);
        EXPECT_FLOAT_EQ(view->Current(), expected);
    }
}

}  // namespace
}  // namespace qk
