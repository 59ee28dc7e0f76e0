// The reward pop-up on its shipped template: the goods of one request granted exactly once whatever is
// pressed in which order (confirm, plain, video, close during the animation, video callbacks late or
// failed), in both grant modes, the caller's list left alone, and the cell layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/RewardForm.h"
#include "game/progression/PropService.h"
#include "game/sdk/SDKManager.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

constexpr int Coins = 11001;

class RewardFormTest : public ::testing::Test {
protected:
    RewardForm* Form() const { return dynamic_cast<RewardForm*>(m_World.Form(UIFormId::RewardForm)); }
    void Press(const char* path) {
        ASSERT_NE(Form(), nullptr) << path;
        engine::Transform* node = Form()->transform().Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->gameObject().GetComponent<engine::Button>()->Press();
    }
    void Open(RewardData data) { m_World.Open(UIFormId::RewardForm, std::move(data)); }
    int CoinCount() const { return PropService::Instance().GetCount(Coins); }

    testing::FormTestWorld m_World{{}};
};

// One step of a press sequence.
enum class Step {
    Define,     // the plain confirm (no doubling offer)
    Plain,      // the doubling offer's "take the plain amount"
    Ad,         // the doubling video
    HoldAdLock, // another video is playing: the next one fails at once
    CloseForm,  // the pop-up closed from outside (a UI shutdown)
    Wait,       // one second passes: videos answer, close animations end
};

TEST_F(RewardFormTest, EachPressSequenceGrantsOnce) {
    struct Case {
        const char* name;
        bool dou;
        std::vector<Step> steps;
        int onConfirm;  // coins granted by the pop-up with RewardGrant::OnConfirm (100 requested)
        int byCaller;   // with RewardGrant::ByCaller (the caller granted 100 already)
        bool open;      // the pop-up is still open at the end
    };
    const Case cases[] = {
        {"confirm", false, {Step::Define, Step::Wait}, 100, 0, false},
        {"double confirm", false, {Step::Define, Step::Define, Step::Wait, Step::Define}, 100, 0, false},
        {"plain twice during the close", true, {Step::Plain, Step::Plain, Step::Wait}, 100, 0, false},
        {"video then plain while it plays", true, {Step::Ad, Step::Plain, Step::Wait, Step::Wait}, 200, 100, false},
        {"plain then video", true, {Step::Plain, Step::Ad, Step::Wait, Step::Wait}, 100, 0, false},
        {"video twice", true, {Step::Ad, Step::Ad, Step::Wait, Step::Wait}, 200, 100, false},
        {"video fails, then plain", true, {Step::HoldAdLock, Step::Ad, Step::Wait, Step::Plain, Step::Wait}, 100, 0, false},
        {"video fails, stays open", true, {Step::HoldAdLock, Step::Ad, Step::Wait}, 0, 0, true},
        {"closed while the video plays", true, {Step::Ad, Step::CloseForm, Step::Wait, Step::Wait}, 0, 0, false},
    };
    for (const RewardGrant grant : {RewardGrant::OnConfirm, RewardGrant::ByCaller}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (grant == RewardGrant::OnConfirm ? " / on confirm" : " / by caller"));
            m_World.Frames(90);  // the video lock of the case before has passed
            const int before = CoinCount();
            Open(RewardData(UIFormId::None, {GoodsData(Coins, 100)}, "", c.dou, false, grant));
            ASSERT_NE(Form(), nullptr);
            for (const Step step : c.steps) {
                switch (step) {
                    case Step::Define: if (Form()) Press("Contain/OtherNode/OnButtonDefine"); break;
                    case Step::Plain: if (Form()) Press("Contain/DoubleNode/OnButtonClose"); break;
                    case Step::Ad: if (Form()) Press("Contain/DoubleNode/OnButtonAd"); break;
                    case Step::HoldAdLock: SDKManager::Instance().ShowRewardAd("sp01", [](const QKAdData&) {}); break;
                    case Step::CloseForm: UIExtension::CloseUIForm(m_World.UI(), UIFormId::RewardForm); break;
                    case Step::Wait: m_World.Frames(60); break;
                }
            }
            EXPECT_EQ(CoinCount() - before, grant == RewardGrant::OnConfirm ? c.onConfirm : c.byCaller);
            EXPECT_EQ(Form() != nullptr, c.open);
            if (Form()) UIExtension::CloseUIForm(m_World.UI(), UIFormId::RewardForm);
            m_World.Frames(2);
        }
    }
}

TEST_F(RewardFormTest, CopiesTheRequestAndLaysOutItsCells) {
    std::vector<GoodsData> list{GoodsData(Coins, 999), GoodsData(11003, 1), GoodsData(11004, 2), GoodsData(Coins, 2000)};
    RewardData request(UIFormId::None, list, "", true, false, RewardGrant::OnConfirm);
    Open(request);
    ASSERT_NE(Form(), nullptr);
    ASSERT_EQ(Form()->Cells().size(), 4u);
    const float xs[] = {-600.0f, -200.0f, 200.0f, 600.0f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Form()->Cells()[i]->transform()->LocalPosition().x, xs[i]);
    EXPECT_FALSE(Form()->transform().Find("Contain/OtherNode")->gameObject().ActiveSelf()) << "the doubling offer shows";

    Press("Contain/DoubleNode/OnButtonAd");
    m_World.Frames(120);
    EXPECT_EQ(request.mGoodsList[0].nums, 999) << "the caller's list is not doubled";

    // A smaller request after a larger one hides the surplus cells.
    Open(RewardData(UIFormId::None, {GoodsData(11003, 1)}, "", false, true));
    ASSERT_NE(Form(), nullptr);
    EXPECT_FLOAT_EQ(Form()->Cells()[0]->transform()->LocalPosition().x, 0.0f);
    for (std::size_t i = 1; i < Form()->Cells().size(); ++i) EXPECT_FALSE(Form()->Cells()[i]->gameObject()->ActiveSelf()) << i;
    EXPECT_TRUE(Form()->transform().Find("Contain/OtherNode/Text_Tip")->gameObject().ActiveSelf()) << "exchange tip";
}

TEST(RewardItemTest, CoinsShowTheirPileByAmountUnlessAnIconIsGiven) {
    struct Case {
        GoodsData goods;
        const char* icon;
        const char* shown;
    };
    const Case cases[] = {
        {GoodsData(Coins, 999), "", "Common/ui_Common_gold_4"},
        {GoodsData(Coins, 1000), "", "Common/ui_Common_gold_5"},
        {GoodsData(Coins, 2000), "", "Common/ui_Common_gold_6"},
        {GoodsData(Coins, 5), "Common/ui_Common_gold_7", "Common/ui_Common_gold_7"},
    };
    for (const Case& c : cases) EXPECT_EQ(RewardItem::IconOf(c.goods, c.icon), c.shown) << c.goods.nums;
}

}  // namespace
}  // namespace qk::main
