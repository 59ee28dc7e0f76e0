// The pop-up queue over the game's UI component: one entry per form id (a repeat keeps its place and
// takes the new user data), the order the slots give before and after a full drain, the showing flag of
// the chain, a refused open that no longer stalls the chain, the first gift queued once a run while it
// can be taken, and the toast that replaces the one shown.
#include <gtest/gtest.h>

#include <vector>

#include "game/progression/PlayerService.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/ui/Text.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

using testing::FormFile;
using testing::FormTemplate;

constexpr UIFormId A = UIFormId::SignInForm;
constexpr UIFormId B = UIFormId::QuestionnaireForm;
constexpr UIFormId C = UIFormId::GradeForm;
constexpr UIFormId X = UIFormId::SpecialRewardForm;
constexpr UIFormId Y = UIFormId::ActivityForm;

testing::AssetOverlay::Files Templates() {
    return {{FormFile("Home", "SignInForm"), FormTemplate(0)},
            {FormFile("Common", "QuestionnaireForm"), FormTemplate(0)},
            {FormFile("Home", "GradeForm"), FormTemplate(0)},
            {FormFile("Common", "SpecialRewardForm"), FormTemplate(0)},
            {FormFile("Activity", "ActivityForm"), FormTemplate(0)}};
}

class UIManagerTest : public ::testing::Test {
protected:
    // Each case of a table starts from an empty queue, as each test does.
    static void Reset() {
        UIManager::SetShowFormDict({});
        UIManager::ShowPopUp = false;
    }
    static std::vector<UIFormId> Queued() {
        std::vector<UIFormId> ids;
        for (const QueuedPopUp& entry : UIManager::ShowFormDict()) ids.push_back(entry.Id);
        return ids;
    }
    // The queued pop-up that is open, if any.
    std::optional<UIFormId> Showing() {
        m_World.Settle();
        for (UIFormId id : {A, B, C, X, Y})
            if (UIExtension::HasUIForm(m_World.UI(), id)) return id;
        return std::nullopt;
    }
    // Starts the chain and closes each pop-up as the player would, each close continuing the chain;
    // the ids in the order they showed.
    std::vector<UIFormId> Drain() {
        std::vector<UIFormId> shown;
        UIManager::ContinuePopUp();
        while (const std::optional<UIFormId> open = Showing()) {
            shown.push_back(*open);
            EXPECT_TRUE(UIManager::HasPopUp());
            UIExtension::CloseUIForm(m_World.UI(), *open);
            UIManager::ContinuePopUp();
        }
        EXPECT_FALSE(UIManager::HasPopUp());
        return shown;
    }

    testing::FormTestWorld m_World{Templates()};
};

TEST_F(UIManagerTest, TheFirstGiftIsQueuedUnshownOncePerRunAndOnlyWhileItCanBeTaken) {
    GMUserData& player = PlayerService::Instance().userData;
    player.mBuyFirstChargeNums = 1;
    UIManager::AddFirstGift();
    EXPECT_TRUE(Queued().empty()) << "taken already";
    player.mBuyFirstChargeNums = 0;
    UIManager::AddFirstGift();
    EXPECT_EQ(Queued(), std::vector<UIFormId>{UIFormId::FirstChargeForm});
    EXPECT_FALSE(UIManager::ShowPopUp) << "queued, not shown";
    Reset();
    UIManager::AddFirstGift();
    EXPECT_TRUE(Queued().empty()) << "once per run";
}

TEST_F(UIManagerTest, OrderFollowsTheSlots) {
    struct Case {
        const char* name;
        std::vector<UIFormId> firstBatch;   // queued, then drained
        std::vector<UIFormId> secondBatch;  // queued after the drain
        std::vector<UIFormId> shown;        // the second batch's order
    };
    const Case cases[] = {
        {"a fresh queue keeps the adding order", {}, {A, B, C}, {A, B, C}},
        {"after a drain freed slots are reused latest first", {A, B, C}, {X, Y}, {Y, X}},
        {"more entries than freed slots go after them", {A}, {X, Y, C}, {X, Y, C}},
    };
    for (const Case& c : cases) {
        Reset();
        for (UIFormId id : c.firstBatch) UIManager::TryAddFormId(id, {}, false);
        EXPECT_EQ(Drain(), c.firstBatch) << c.name;
        for (UIFormId id : c.secondBatch) UIManager::TryAddFormId(id, {}, false);
        EXPECT_EQ(Drain(), c.shown) << c.name;
    }
}

TEST_F(UIManagerTest, RepeatedIdKeepsItsPlaceAndTakesTheNewUserData) {
    UIManager::TryAddFormId(A, 1, false);
    UIManager::TryAddFormId(B, 2, false);
    UIManager::TryAddFormId(C, 3, false);
    UIManager::TryAddFormId(A, 9, false);
    const std::vector<QueuedPopUp> queued = UIManager::ShowFormDict();
    ASSERT_EQ(Queued(), (std::vector<UIFormId>{A, B, C}));
    EXPECT_EQ(std::any_cast<int>(queued[0].UserData), 9);
    EXPECT_FALSE(UIManager::ShowPopUp) << "queuing without show opens nothing";
    EXPECT_EQ(Showing(), std::nullopt);
}

TEST_F(UIManagerTest, HasPopUpUntilTheLastShownPopUpContinues) {
    EXPECT_FALSE(UIManager::HasPopUp());
    UIManager::ContinuePopUp();
    EXPECT_FALSE(UIManager::ShowPopUp) << "an empty queue shows nothing";

    UIManager::TryAddFormId(A, {}, false);
    EXPECT_TRUE(UIManager::HasPopUp()) << "queued, not yet shown";
    UIManager::TryAddFormId(B, {}, true);
    EXPECT_EQ(Showing(), A) << "show takes the front at once";
    EXPECT_TRUE(UIManager::HasPopUp());
    UIExtension::CloseUIForm(m_World.UI(), A);
    UIManager::ContinuePopUp();
    EXPECT_EQ(Showing(), B);
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(UIManager::HasPopUp()) << "B has not closed yet";
    UIExtension::CloseUIForm(m_World.UI(), B);
    UIManager::ContinuePopUp();
    EXPECT_FALSE(UIManager::HasPopUp());
}

TEST_F(UIManagerTest, ARefusedOpenGoesOnToTheNextEntry) {
    struct Case {
        const char* name;
        UIFormId refused;
        bool openFirst;  // the refused form is open already; else it has no template row
    };
    const Case cases[] = {
        {"a form already open", A, true},
        {"a form without a table row", static_cast<UIFormId>(99999), false},
    };
    for (const Case& c : cases) {
        Reset();
        if (c.openFirst) m_World.Open(c.refused);
        UIManager::TryAddFormId(c.refused, {}, false);
        UIManager::TryAddFormId(B, {}, false);
        UIManager::ContinuePopUp();
        EXPECT_TRUE(Queued().empty()) << c.name;
        m_World.Settle();
        EXPECT_TRUE(UIExtension::HasUIForm(m_World.UI(), B)) << c.name;
        UIExtension::CloseUIForm(m_World.UI(), B);
        if (c.openFirst) UIExtension::CloseUIForm(m_World.UI(), c.refused);
        UIManager::ContinuePopUp();
        EXPECT_FALSE(UIManager::HasPopUp()) << c.name << ": the home screen's buttons work again";
    }
    Reset();
    UIManager::TryAddFormId(static_cast<UIFormId>(99999), {}, true);
    EXPECT_FALSE(UIManager::HasPopUp()) << "nothing opened, nothing waits";
}

TEST_F(UIManagerTest, ATipReplacesTheOneShown) {
    UIManager::ShowTip(MsgDialogData(0, "first", 0.0f));
    m_World.Settle();
    const UGuiForm* first = m_World.Form(UIFormId::MsgDialogForm);
    ASSERT_NE(first, nullptr);
    const int firstSerial = first->SerialId();
    UIManager::ShowTip(MsgDialogData(0, "second", 0.0f));
    m_World.Settle();
    ASSERT_NE(m_World.Form(UIFormId::MsgDialogForm), nullptr);
    EXPECT_NE(m_World.Form(UIFormId::MsgDialogForm)->SerialId(), firstSerial) << "closed and opened again";
    EXPECT_EQ(UIExtension::GetUIForms(m_World.UI(), UIFormId::MsgDialogForm).size(), 1u);
}

TEST_F(UIManagerTest, ATipWhileTheOneBeforeStillLoadsWins) {
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::MsgDialogForm);
    m_World.Settle();
    UIManager::ShowTip(MsgDialogData(0, "first", 0.0f));
    UIManager::ShowTip(MsgDialogData(0, "second", 0.0f));  // in the same frame: the first may still load
    m_World.Settle();
    const std::vector<appfw::UIFormLogic*> shown = UIExtension::GetUIForms(m_World.UI(), UIFormId::MsgDialogForm);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->transform().Find("Image/MessageTxt")->gameObject().GetComponent<engine::Text>()->GetText(),
              "second");
}

}  // namespace
}  // namespace qk::main
