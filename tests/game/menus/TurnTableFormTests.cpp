// The lucky wheel on its shipped template over the real start-up, on a hand-moved clock: the spin
// granted every 2 hours (one held at most), a spin's prize granted once and only shown by the reward
// pop-up, the advanced state's video spin and its 5-minute cooldown, the wheel closable while a video
// plays with its late answer dropped, and a table whose weights cannot be drawn refusing its spins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/data/tables/QKLuckyWheelInfo.h"
#include "game/menus/RewardForm.h"
#include "game/menus/TurnTableForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/data/TableRows.h"
#include "tests/game/ui/FormTestWorld.h"
#include "tests/support/FakeClock.h"

namespace qk::main {
namespace {

constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr int kSpins = PlayerService::WheelSpinGoodsId;

// What a spin can hand out: the counts of the shipped wheel's goods and the ownership of its skins and face.
struct Holdings {
    std::vector<int> counts;
    std::vector<bool> owned;
    bool operator==(const Holdings&) const = default;
};

Holdings Snapshot() {
    Holdings h;
    for (const int gid : {11001, 11004, 11007, 11009}) h.counts.push_back(PropService::Instance().GetCount(gid));
    SkinService& skins = SkinService::Instance();
    h.owned = {skins.HasSkinById(11), skins.HasSkinById(23), skins.HasFaceById(101)};
    return h;
}

// Exactly one prize changed between the two.
int Changes(const Holdings& a, const Holdings& b) {
    int changed = 0;
    for (std::size_t i = 0; i < a.counts.size(); ++i) changed += a.counts[i] != b.counts[i];
    for (std::size_t i = 0; i < a.owned.size(); ++i) changed += a.owned[i] != b.owned[i];
    return changed;
}

class TurnTableFormTest : public ::testing::Test {
protected:
    TurnTableForm* Form() const { return dynamic_cast<TurnTableForm*>(m_World.Form(UIFormId::TurnTableForm)); }
    RewardForm* Reward() const { return dynamic_cast<RewardForm*>(m_World.Form(UIFormId::RewardForm)); }
    void OpenForm() {
        m_World.Open(UIFormId::TurnTableForm);
        ASSERT_NE(Form(), nullptr);
    }
    static void Press(const engine::Transform& root, const char* path) {
        engine::Transform* node = root.Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->gameObject().GetComponent<engine::Button>()->Press();
    }
    void Press(const char* path) {
        ASSERT_NE(Form(), nullptr) << path;
        Press(Form()->transform(), path);
    }
    bool Shown(const char* path) const { return Form()->transform().Find(path)->gameObject().ActiveInHierarchy(); }
    // Runs the turn out: it lasts 4.5 s.
    void FinishSpin() {
        ASSERT_TRUE(Form()->IsSpinning());
        m_World.Frames(4 * 60);
        EXPECT_TRUE(Form()->IsSpinning()) << "the turn lasts 4.5 s";
        m_World.Frames(40);
        ASSERT_FALSE(Form()->IsSpinning());
        m_World.Settle();
    }
    // The spin's prize is in the inventory once the turn ends; closing its pop-up adds nothing.
    void ExpectPrizeOnceThenClosePopUp(const Holdings& before) {
        const Holdings granted = Snapshot();
        EXPECT_EQ(Changes(before, granted), 1) << "one prize, granted by the wheel";
        ASSERT_NE(Reward(), nullptr) << "the prize is shown";
        const engine::Transform& popUp = Reward()->transform();
        Press(popUp, popUp.Find("Contain/DoubleNode")->gameObject().ActiveInHierarchy() ? "Contain/DoubleNode/OnButtonClose"
                                                                                      : "Contain/OtherNode/OnButtonDefine");
        m_World.Frames(60);
        EXPECT_EQ(Reward(), nullptr);
        EXPECT_EQ(Snapshot(), granted) << "the pop-up grants nothing more";
    }
    const GMUserData& Saved() const { return PlayerService::Instance().userData; }
    int HeldSpins() const { return PropService::Instance().GetCount(kSpins); }

    support::ManualClock m_Clock{1'760'000'000'000};
    testing::FormTestWorld m_World{{}};
};

TEST_F(TurnTableFormTest, GrantCooldownAndCapOnTheClock) {
    PlayerService::Instance().userData.mLuckWheelNextFreeTime = 0;
    PlayerService::Instance().userData.mLuckWheelNextAdTime = 0;
    PropService::Instance().AddProp(kSpins, -HeldSpins());
    OpenForm();
    EXPECT_EQ(HeldSpins(), 1) << "a player who never spun gets a spin at once";
    EXPECT_EQ(Saved().mLuckWheelNextFreeTime, m_Clock.Now() + 2 * kHour);
    EXPECT_EQ(Form()->BtnState(), LuckyWheel::ButtonState::Spin);
    EXPECT_TRUE(Shown("Contain/TurnNode/Button_Turn"));
    EXPECT_FALSE(Shown("Contain/TurnNode/Button_Ad"));

    // Spending the spin leaves the grant time; the normal amounts show until the turn ends.
    const std::int64_t nextGrant = Saved().mLuckWheelNextFreeTime;
    Holdings before = Snapshot();
    Press("Contain/TurnNode/Button_Turn");
    EXPECT_EQ(HeldSpins(), 0);
    EXPECT_EQ(Saved().mLuckWheelNextFreeTime, nextGrant);
    Press("Contain/TurnNode/Button_Turn");  // during the turn: ignored
    Press("Contain/Btn_Close");             // likewise
    FinishSpin();
    ASSERT_NE(Form(), nullptr);
    ExpectPrizeOnceThenClosePopUp(before);
    EXPECT_TRUE(Form()->IsAdvanced());
    EXPECT_EQ(Form()->BtnState(), LuckyWheel::ButtonState::Video);
    m_World.Frames(60);
    EXPECT_TRUE(Shown("Contain/TurnNode/Button_Ad"));
    EXPECT_TRUE(Shown("Contain/CountDown"));
    EXPECT_FALSE(Shown("Contain/TurnNode/Button_Turn"));

    // The video spin starts the 5-minute cooldown and draws by the advanced weights.
    before = Snapshot();
    Press("Contain/TurnNode/Button_Ad");
    m_World.World().RunUntil([this] { return Form()->IsSpinning(); });
    EXPECT_EQ(Saved().mLuckWheelNextAdTime, m_Clock.Now() + 5 * kMinute);
    FinishSpin();
    ExpectPrizeOnceThenClosePopUp(before);
    EXPECT_EQ(Form()->BtnState(), LuckyWheel::ButtonState::Cooldown);
    m_World.Frames(30);
    EXPECT_TRUE(Shown("Contain/TurnNode/Button_No"));
    m_Clock.Advance(kMinute - 1000);
    m_World.Frames(2);
    EXPECT_EQ(Form()->transform().Find("Contain/TurnNode/Button_No/Text")->gameObject().GetComponent<engine::Text>()->GetText(),
              "04:01");

    m_Clock.Advance(4 * kMinute + 1000);
    m_World.Frames(2);
    EXPECT_EQ(Form()->BtnState(), LuckyWheel::ButtonState::Video) << "the cooldown is over";
    EXPECT_TRUE(Shown("Contain/TurnNode/Button_Ad"));

    // Two hours after the grant the next spin comes, and the wheel is normal again.
    m_Clock.Advance(nextGrant - m_Clock.Now());
    m_World.Frames(60);
    EXPECT_EQ(HeldSpins(), 1);
    EXPECT_FALSE(Form()->IsAdvanced());
    EXPECT_EQ(Form()->BtnState(), LuckyWheel::ButtonState::Spin);
    EXPECT_TRUE(Shown("Contain/TurnNode/Button_Turn"));

    // A spin held when the next two hours pass: still one, the timer restarts from now.
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::TurnTableForm);
    m_World.Frames(2);
    m_Clock.Advance(2 * kHour + kMinute);
    OpenForm();
    EXPECT_EQ(HeldSpins(), 1);
    EXPECT_EQ(Saved().mLuckWheelNextFreeTime, m_Clock.Now() + 2 * kHour);
    EXPECT_EQ(m_World.Log().Errors(), std::vector<std::string>{}) << "the template holds every node the wheel looks up";
}

TEST_F(TurnTableFormTest, ClosableWhileTheVideoPlaysAndItsLateAnswerIsDropped) {
    PropService::Instance().AddProp(kSpins, -HeldSpins());
    PlayerService::Instance().userData.mLuckWheelNextFreeTime = m_Clock.Now() + kHour;
    PlayerService::Instance().userData.mLuckWheelNextAdTime = 0;
    OpenForm();
    ASSERT_EQ(Form()->BtnState(), LuckyWheel::ButtonState::Video);
    const Holdings before = Snapshot();
    Press("Contain/TurnNode/Button_Ad");
    Press("Contain/Btn_Close");
    m_World.Frames(120);
    EXPECT_EQ(Form(), nullptr) << "the close is not held up by the video";
    EXPECT_EQ(Saved().mLuckWheelNextAdTime, 0) << "no cooldown from a video answered after closing";
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Reward(), nullptr);
}

TEST_F(TurnTableFormTest, ClosedFromOutsideDuringTheTurnThePaidSpinStillPays) {
    PlayerService::Instance().userData.mLuckWheelNextFreeTime = m_Clock.Now() + kHour;
    PropService::Instance().AddProp(kSpins, 1 - HeldSpins());
    OpenForm();
    const Holdings before = Snapshot();
    Press("Contain/TurnNode/Button_Turn");
    m_World.Frames(60);
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::TurnTableForm);
    m_World.Frames(300);
    EXPECT_EQ(Changes(before, Snapshot()), 1);
    EXPECT_EQ(Reward(), nullptr) << "nothing pops up over what closed the wheel";
    EXPECT_EQ(HeldSpins(), 0);
}

TEST_F(TurnTableFormTest, WeightsThatCannotBeDrawnRefuseTheSpinAndKeepIt) {
    appfw::DataTableComponent& tables = *GameEntryBase::DataTable;
    ASSERT_TRUE(tables.DestroyDataTable<QKLuckyWheelInfo>());
    appfw::DataTable<QKLuckyWheelInfo>* table = tables.CreateDataTable<QKLuckyWheelInfo>();
    for (int id = 1; id <= 8; ++id)
        testing::AddRow(table, "\t" + std::to_string(id) + "\tslot\t[{\"gid\":11001,\"nums\":100}]\t[{\"gid\":11001,\"nums\":100}]\t0\t0\t[{\"gid\":11001,\"nums\":200}]\t5");
    PlayerService::Instance().userData.mLuckWheelNextFreeTime = m_Clock.Now() + kHour;
    PropService::Instance().AddProp(kSpins, 1 - HeldSpins());
    OpenForm();
    EXPECT_TRUE(m_World.Log().HasError({"TurnTableForm", "Weight1"}));
    Press("Contain/TurnNode/Button_Turn");
    EXPECT_FALSE(Form()->IsSpinning());
    EXPECT_EQ(HeldSpins(), 1) << "the spin is kept";
    EXPECT_TRUE(m_World.Log().HasError({"TurnTableForm", "the spin is kept"}));
}

}  // namespace
}  // namespace qk::main
