// The challenge screen and its pop-up on the shipped templates and tables: every node they look up, the
// list rebuilt from the manager's live entries, a claim paid once under a double tap and shown in the
// reward pop-up, and the pop-up's stay and refresh rule.
#include <gtest/gtest.h>

#include <string>

#include "game/menus/ChallengeForm.h"
#include "game/menus/ChallengeItem.h"
#include "game/menus/ChallengePopupForm.h"
#include "game/menus/RewardForm.h"
#include "game/progression/PropService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

// Key of the statistic that the tests raise through AddValue. The entry of task type 1 follows it,
// which is why the tests look that type up after a change.
constexpr int Kills = 1;
constexpr int FirstKillLevel = 101;  // 10 kills, 300 coins, a pop-up on every move until complete

class ChallengeFormTest : public ::testing::Test {
protected:
    // Two frames run between opening and the lookup. The result is null if the form is not there,
    // so callers assert on it first.
    ChallengeForm* OpenScreen() {
        m_World.Open(UIFormId::ChallengeForm);
        m_World.Frames(2);
        return dynamic_cast<ChallengeForm*>(m_World.Form(UIFormId::ChallengeForm));
    }
    // The pointer refers to an element of form.Entries(). Tests look it up again after a notice
    // instead of keeping it, because the notice rebuilds the list.
    const ChallengeItemData* Shown(const ChallengeForm& form, int taskType) const {
        for (const ChallengeItemData& entry : form.Entries())
            if (entry.TaskItemData.TaskType == taskType) return &entry;
        return nullptr;
    }
    // The claim button of the first cell, which shows the first entry.
    engine::Button* FirstClaimButton(const ChallengeForm& form) const {
        // Cells are named by index, so "0" is the first one. A missing cell, button node or
        // component gives null, which the caller asserts on.
        engine::Transform* cell = form.transform().Find("ContentNode/ChallengeList/Viewport/Content/0");
        engine::Transform* button = cell ? cell->Find("Bg/Btn") : nullptr;
        return button ? button->gameObject().GetComponent<engine::Button>() : nullptr;
    }

    testing::FormTestWorld m_World{{}};
};

// Looks up the paths by hand, so a renamed node in a template fails here with its path in the
// message.
TEST_F(ChallengeFormTest, EachTemplateHoldsTheNodesItsFormLooksUp) {
    const ChallengeForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // Most of these paths lead into "Item", the template under the list, while the last goes
    // through "Viewport/Content/0", a cell made from it. That one also proves that at least one
    // entry produced a cell.
    const char* const screenPaths[] = {
        "BgImage", "ContentNode/CloseBtn", "ContentNode/ChallengeList", "ContentNode/GoldNode/Text_Gold",
        "ContentNode/GoldNode/GoldAddBtn", "ContentNode/ChallengeList/Item/Bg", "ContentNode/ChallengeList/Item/Bg/Name",
        "ContentNode/ChallengeList/Item/Bg/ProgressBar", "ContentNode/ChallengeList/Item/Bg/Btn",
        "ContentNode/ChallengeList/Item/Bg/Btn_OnGoing", "ContentNode/ChallengeList/Item/Bg/Btn_Finish",
        "ContentNode/ChallengeList/Viewport/Content/0/Bg/Reward/RewardIcon"};
    for (const char* path : screenPaths) EXPECT_NE(screen->transform().Find(path), nullptr) << path;

    // A copy of a live entry, handed to the pop-up as its opening data. front() needs the manager
    // to hold at least one entry.
    ChallengeItemData entry = ChallengeManager::Instance().ChallengeItemDatas.front();
    m_World.Open(UIFormId::ChallengePopupForm, entry);
    const UGuiForm* popup = m_World.Form(UIFormId::ChallengePopupForm);
    ASSERT_NE(popup, nullptr);
    for (const char* path : {"Bg/Icon", "Bg/Name", "Bg/ProgressBg", "Bg/ProgressBg/Text"})
        EXPECT_NE(popup->transform().Find(path), nullptr) << path;
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

TEST_F(ChallengeFormTest, TheListShowsTheLiveEntriesAndIsRebuiltOnEveryNotice) {
    ChallengeForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(Shown(*screen, 1), nullptr);
    EXPECT_FALSE(Shown(*screen, 1)->IsComplete);
    EXPECT_EQ(screen->Entries().size(), ChallengeManager::Instance().ChallengeItemDatas.size());

    // Ten kills are exactly the target of the first level, so this also checks that reaching the
    // target, without passing it, completes the entry.
    QKPlayerDataManager::Instance().AddValue(Kills, 10);
    m_World.Frames(2);
    // Looked up anew: the result from before the kills belongs to the list that the notice has
    // replaced.
    ASSERT_NE(Shown(*screen, 1), nullptr);
    EXPECT_TRUE(Shown(*screen, 1)->IsComplete) << "the notice rebuilt the list";
    EXPECT_EQ(screen->Entries().front().TaskItemData.TaskId, FirstKillLevel) << "a claimable entry sorts first";
    const auto* progress = screen->transform()
                               .Find("ContentNode/ChallengeList/Viewport/Content/0/Bg/ProgressBar/ProgressText")
                               ->gameObject().GetComponent<engine::Text>();
    // Read from the text of the first cell, so the new numbers have reached the display and not
    // just the form's entries.
    EXPECT_EQ(progress->GetText(), "10/10");
}

TEST_F(ChallengeFormTest, ADoubleTapOnClaimPaysOnceAndTheRewardPopUpShowsIt) {
    // Twelve kills pass the target of 10 before the screen opens. The claimable entry then sorts
    // first, which puts its button in the first cell, where FirstClaimButton looks.
    QKPlayerDataManager::Instance().AddValue(Kills, 12);
    ChallengeForm* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    engine::Button* claim = FirstClaimButton(*screen);
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->gameObject().ActiveInHierarchy());
    // The count before the claim; both later checks are relative to it, so the player's starting
    // coins do not matter.
    const int coins = PropService::Instance().GetCount(11001);

    // Emitting the signal runs the button's listeners directly, with no frame between the two
    // clicks. The call after them goes to the form's handler by task id, a third attempt that
    // bypasses the button. Together the three may add 300 coins, not 600 or 900.
    claim->OnClick().Emit();
    claim->OnClick().Emit();
    screen->OnChallengeItemClick(FirstKillLevel);
    m_World.Settle();
    EXPECT_EQ(PropService::Instance().GetCount(11001), coins + 300);

    const auto* reward = dynamic_cast<RewardForm*>(m_World.Form(UIFormId::RewardForm));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Data().mGrant, RewardGrant::ByCaller);
    // The size is asserted before front() is used, since front() on an empty list is undefined.
    ASSERT_EQ(reward->Data().mGoodsList.size(), 1u);
    EXPECT_EQ(reward->Data().mGoodsList.front().nums, 300);
    // The pointer was made const for the checks, but the form behind it is not a const object, so
    // casting the const away to press its button is valid.
    const_cast<RewardForm*>(reward)->OnButtonDefine();
    m_World.Frames(30);
    EXPECT_EQ(PropService::Instance().GetCount(11001), coins + 300) << "the pop-up only shows";
}

// A plain TEST without a world: the rule is a static function of the shown entry and the update,
// so no form has to be open.
TEST(ChallengePopupRule, TheOpenPopUpTakesOnlyItsOwnChainsMovesWhileIncomplete) {
    ChallengeItemData own;
    own.TaskItemData.TaskType = 1;
    ChallengeItemData sameChain = own;
    // The update is complete in the first case and is still taken. In the last case the same
    // update is refused because the shown entry was already complete, so it is the shown entry's
    // state that decides.
    sameChain.IsComplete = true;
    ChallengeItemData otherChain;
    otherChain.TaskItemData.TaskType = 2;
    ChallengeItemData ownComplete = own;
    ownComplete.IsComplete = true;
    // The rows refer to the entries above by reference and pointer, so those locals have to stay
    // alive as long as the table is used.
    const struct {
        const char* name;
        const ChallengeItemData& shown;
        const ChallengeItemData* update;
        bool taken;
    } cases[] = {
        {"same chain", own, &sameChain, true},
        {"no entry", own, nullptr, false},
        {"another chain", own, &otherChain, false},
        {"the shown entry was complete", ownComplete, &sameChain, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ChallengePopupForm::TakesUpdate(c.shown, c.update), c.taken) << c.name;
}

// Follows one pop-up from the kill that opens it, through further kills that lengthen its stay, to
// its own closing with no press.
TEST_F(ChallengeFormTest, AKillOpensThePopUpWhichStaysLongerForEachMoveAndCloses) {
    QKPlayerDataManager::Instance().AddValue(Kills, 1);
    m_World.Settle();
    auto* popup = dynamic_cast<ChallengePopupForm*>(m_World.Form(UIFormId::ChallengePopupForm));
    ASSERT_NE(popup, nullptr);
    // The remaining time before any further kill, kept as the base for the comparison below.
    const float first = popup->CountDown();
    // With the first kill these make five added by the test, half of the 10 that complete the
    // level, so the shown entry is still incomplete and goes on taking updates.
    for (int i = 0; i < 4; ++i) QKPlayerDataManager::Instance().AddValue(Kills, 1);
    m_World.Frames(2);
    // The countdown must exceed its earlier value although two more frames have passed. The check
    // after it sets the upper bound: repeated kills cannot push the stay beyond MaxSeconds.
    EXPECT_GT(popup->CountDown(), first);
    EXPECT_LE(popup->CountDown(), ChallengePopupForm::MaxSeconds);
    m_World.World().RunUntil([this] { return m_World.Form(UIFormId::ChallengePopupForm) == nullptr; });
    EXPECT_EQ(m_World.Form(UIFormId::ChallengePopupForm), nullptr);
}

}  // namespace
}  // namespace qk::main
