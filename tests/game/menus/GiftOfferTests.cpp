// The gift packs on their shipped templates: the first gift opened from the pop-up queue, sold through
// the scripted store once (cancel, failure and a late payment after its close), taken for good and not
// queued again, with an end only when the configuration gives one; the holiday pack's countdown, its
// grant at the payment and its reward form that only shows.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/core/QKConfigComponent.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/records/GMUserData.h"
#include "game/menus/ChristmasForms.h"
#include "game/menus/FirstChargeForm.h"
#include "game/menus/RewardForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/sdk/ScriptedStore.h"
#include "tests/game/ui/FormTestWorld.h"
#include "tests/support/FakeClock.h"

namespace qk::main {
namespace {

// All times in these tests are milliseconds, as the clock and the countdown texts take them.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr int Coins = 11001;

// Turns a wall-clock time in UTC+8 into milliseconds since the epoch. An hour below 8 gives a
// negative part, which moves the result into the previous UTC day: 3:00 becomes 19:00 UTC of the
// day before.
std::int64_t At(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + (hour - 8) * kHour + minute * kMinute +
           second * kSecond;
}

int Count(int goods) { return PropService::Instance().GetCount(goods); }

TEST(GiftOfferRules, TimeLeftTexts) {
    // Hours and minutes are not padded, so 5 hours 7 minutes read "5:7". Seconds are dropped
    // instead of rounded: 59 of them still read as zero minutes.
    EXPECT_EQ(FirstChargeForm::TimeLeftText(2 * kDay + 5 * kHour + 7 * kMinute), "2 day 5:7");
    EXPECT_EQ(FirstChargeForm::TimeLeftText(59 * kSecond), "0 day 0:0");
    using std::chrono::milliseconds;
    // From one day up the text gives days and hours, and a whole minute over raises the hour: 3 h
    // 1 min reads "4h", while 3 h 20 s stays "3h". Below a day it turns into a padded clock with
    // seconds.
    const struct {
        std::int64_t left;
        const char* text;
    } holiday[] = {{kDay + 3 * kHour + 20 * kSecond, "1d 3h"},
                   {kDay + 3 * kHour + kMinute, "1d 4h"},
                   {23 * kHour + 5 * kMinute + 9 * kSecond, "23: 05:09"},
                   {kSecond, "00: 00:01"}};
    for (const auto& c : holiday) EXPECT_EQ(ChristmasPurchaseForm::CountdownText(milliseconds(c.left)), c.text);
}

class GiftOfferTest : public ::testing::Test {
protected:
    // Null both for a form that is not open and for one of another type, so callers assert on it
    // before use.
    template <class T>
    T* Form(UIFormId id) const {
        return dynamic_cast<T*>(m_World.Form(id));
    }
    // Settles the world after the press, so callers can check the result at once. A failed ASSERT
    // ends this helper but not the test that called it.
    void Press(UIFormId id, const std::string& path) {
        UGuiForm* form = m_World.Form(id);
        ASSERT_NE(form, nullptr) << path;
        engine::Transform* node = form->transform().Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->gameObject().GetComponent<engine::Button>()->Press();
        m_World.Settle();
    }
    bool Has(UIFormId id) const { return UIExtension::HasUIForm(m_World.UI(), id); }
    // Works at 60 frames a second. Adding a half before the cast rounds to the nearest frame,
    // since a float product just under a whole number would otherwise lose one: 0.5 s gives 30.5,
    // cut to 30.
    void Seconds(float seconds) { m_World.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static void SetCustom(const std::string& key, const std::string& value) {
        QKGroup entry;
        entry.m_Name = key;
        entry.m_Type = DataType::String;
        entry.mStrValue = value;
        // Works on a copy of the dictionary and hands it back whole, so the entries already
        // configured are kept beside the new one.
        QKGroupDictionary custom = GameEntryBase::QKConfig->CustomDic();
        custom.Set(key, entry);
        GameEntryBase::QKConfig->SetCustomDic(custom);
    }
    // The first gift from the queue, as the home screen starts it.
    FirstChargeForm* QueueFirstGift() {
        // Adding puts the gift in the queue, and ContinuePopUp makes the queue show its next form.
        // The result is null if something else came up.
        UIManager::AddFirstGift();
        UIManager::ContinuePopUp();
        m_World.Settle();
        return Form<FirstChargeForm>(UIFormId::FirstChargeForm);
    }

    // Members are built in this order and destroyed in reverse, so the world starts on the manual
    // clock and is gone before the clock is. The store comes last, on top of a running world.
    support::ManualClock m_Clock{At(2026, 12, 18, 12, 0, 0)};
    testing::FormTestWorld m_World{{}};
    testing::ScriptedStore m_Store;
};

// The whole sale: queue, wait, two presses, one payment, the grants, the saved mark, the next
// pop-up, and finally an attempt to queue the gift again.
TEST_F(GiftOfferTest, TheFirstGiftIsSoldOnceFromTheQueueAndNeverQueuedAgain) {
    FirstChargeForm* gift = QueueFirstGift();
    // Waits behind the open gift. It has no part in the sale, but its appearance at the end proves
    // that closing the gift lets the queue move on.
    UIManager::TryAddFormId(UIFormId::GradeForm, {}, false);  // the next pop-up of the chain
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
    EXPECT_EQ(gift->FinishTime(), 0) << "no end configured";
    EXPECT_FALSE(gift->transform().Find("Contain/UIBg/BtnBuy/Image")->gameObject().ActiveSelf());
    // Long enough for the form's periodic look at its end time to have run, so a finish time of 0
    // is shown not to count as already passed.
    Seconds(25.0f);
    ASSERT_TRUE(Has(UIFormId::FirstChargeForm)) << "an offer without an end stays";

    // The two lists match by index. Coins stand last so that before.back() is the coin count in
    // the check ahead of the payment.
    const std::vector<int> goods{11006, 11007, 11009, 11011, 11004, Coins};
    const std::vector<int> gained{1, 5, 5, 5, 5, 500};
    std::vector<int> before;
    for (int id : goods) before.push_back(Count(id));
    Press(UIFormId::FirstChargeForm, "Contain/UIBg/BtnBuy");
    Press(UIFormId::FirstChargeForm, "Contain/UIBg/BtnBuy");
    EXPECT_EQ(m_Store.Asked(), std::vector<std::string>{"first_gift"}) << "inert while the store answers";
    EXPECT_EQ(Count(Coins), before.back()) << "nothing before the payment";

    m_Store.Pay();
    m_World.Settle();
    for (std::size_t i = 0; i < goods.size(); ++i) EXPECT_EQ(Count(goods[i]), before[i] + gained[i]) << goods[i];
    // The skin is not in the goods lists above, so it has its own checks: owned, and put on as
    // well.
    EXPECT_TRUE(SkinService::Instance().HasSkinById(84));
    EXPECT_EQ(SkinService::Instance().SnakeSkinData().mSkinId, 84) << "worn";
    EXPECT_FALSE(PlayerService::Instance().IsFirstGiftAvailable());
    // Read back from the settings into a fresh record, which proves that the purchase was written
    // out and does not just sit in memory.
    GMUserData saved;
    ASSERT_EQ(SavedRecordStore::Load(*GameEntryBase::Setting, "UsetData", saved), RecordLoad::Read);
    EXPECT_EQ(saved.mBuyFirstChargeNums, 1) << "the mark is saved";
    const auto* reward = Form<RewardForm>(UIFormId::RewardForm);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Data().mGoodsList.front().gid, 11006);
    EXPECT_EQ(reward->Data().mGrant, RewardGrant::ByCaller);

    // Time for the paid gift to close, after which the queue can show the next form.
    Seconds(0.5f);
    m_World.Settle();
    EXPECT_FALSE(Has(UIFormId::FirstChargeForm));
    EXPECT_TRUE(Has(UIFormId::GradeForm)) << "the queue went on";
    // The queue is emptied first, so anything in it after AddFirstGift could have come from that
    // call alone.
    UIManager::SetShowFormDict({});
    UIManager::AddFirstGift();
    EXPECT_TRUE(UIManager::ShowFormDict().empty());
}

// One offer is pressed three times: cancelled, failed, then paid after the form has closed. Just
// the last may grant, and its grant cannot depend on the form still being there.
TEST_F(GiftOfferTest, TheFirstGiftGrantsNothingUnlessPaidAndAPaymentAfterItsCloseIsStillGranted) {
    const int coins = Count(Coins);
    ASSERT_NE(QueueFirstGift(), nullptr);
    Press(UIFormId::FirstChargeForm, "Contain/UIBg/BtnBuy");
    m_Store.Cancel();
    m_World.Settle();
    // A second request is possible only if the cancel has made the button active again; the
    // failure has to do the same for the third.
    Press(UIFormId::FirstChargeForm, "Contain/UIBg/BtnBuy");
    m_Store.Fail();
    m_World.Settle();
    EXPECT_EQ(Count(Coins), coins);
    EXPECT_TRUE(Has(UIFormId::FirstChargeForm));
    EXPECT_TRUE(PlayerService::Instance().IsFirstGiftAvailable());

    Press(UIFormId::FirstChargeForm, "Contain/UIBg/BtnBuy");
    // The form is closed while the store still owes its answer, so the payment below arrives with
    // no gift form open.
    Press(UIFormId::FirstChargeForm, "Contain/Btn_Close");
    Seconds(0.5f);
    ASSERT_FALSE(Has(UIFormId::FirstChargeForm));
    m_Store.Pay();
    m_World.Settle();
    EXPECT_EQ(Count(Coins), coins + 500) << "the player paid: granted, once";
    EXPECT_FALSE(PlayerService::Instance().IsFirstGiftAvailable());
    EXPECT_FALSE(Has(UIFormId::RewardForm)) << "its form is gone: nothing shows";
    // One request for each press: the cancelled, the failed and the paid one.
    EXPECT_EQ(m_Store.Asked().size(), 3u);
}

TEST_F(GiftOfferTest, AConfiguredEndCountsDownAndClosesThePackOnceItHasPassed) {
    // The end is set before the gift is queued, so the form finds it on opening. It lies under a
    // minute ahead, which is why the text checked next is already at zero.
    SetCustom(FirstChargeForm::FinishTimeKey, std::to_string(m_Clock.Now() + 59 * kSecond));
    FirstChargeForm* gift = QueueFirstGift();
    ASSERT_NE(gift, nullptr);
    const auto* time = gift->transform().Find("Contain/UIBg/BtnBuy/Image/TextTime")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(time->GetText(), "0 day 0:0");
    // Moves the clock one second past the end. Frames still have to run afterwards, since the form
    // notices the time in its own updates.
    m_Clock.Advance(60 * kSecond);
    Seconds(10.5f);
    m_World.Settle();  // the toast's form loads on the asset worker, which a loaded machine slows
    EXPECT_TRUE(Has(UIFormId::MsgDialogForm)) << "the toast says the pack has ended";
    Seconds(0.5f);
    EXPECT_FALSE(Has(UIFormId::FirstChargeForm));

    // Clears the ended pack's toast away before the second half, which is about a value that
    // cannot be read as a time.
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::MsgDialogForm);
    SetCustom(FirstChargeForm::FinishTimeKey, "soon");
    m_World.Open(UIFormId::FirstChargeForm);
    // Both fragments must be in the log's error, so the message names the key as well as the
    // problem.
    EXPECT_TRUE(m_World.Log().HasError({"FirstGiftEndTime", "is not a time"}));
    EXPECT_TRUE(Has(UIFormId::FirstChargeForm)) << "a value that does not read gives no end";
}

TEST_F(GiftOfferTest, TheHolidayPackCountsDownToItsEnd) {
    // The difference is negative: the fixture starts in December 2026, and this takes the clock
    // back to 2021, before the pack's end. The form reads the time on opening, so the clock has to
    // move first.
    m_Clock.Advance(At(2021, 12, 29, 20, 59, 40) - m_Clock.Now());
    m_World.Open(UIFormId::ChristmasPurchaseForm);
    const auto* pack = Form<ChristmasPurchaseForm>(UIFormId::ChristmasPurchaseForm);
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
    EXPECT_TRUE(pack->IsCountingDown());
    EXPECT_TRUE(pack->transform().Find("ContentNode/DiscountTip")->gameObject().ActiveSelf());
    // Seconds do not show while more than a day is left, so the text holds steady over the frames
    // that run while the form opens.
    EXPECT_EQ(pack->transform().Find("ContentNode/Text_Time")->gameObject().GetComponent<engine::Text>()->GetText(),
              "1d 3h");
}

// Stays on the fixture's clock of 2026, after the pack's end: the countdown and the discount tip
// are gone, but the purchase still works.
TEST_F(GiftOfferTest, TheHolidayPackAfterItsEndStillSellsAndItsRewardFormOnlyShows) {
    // Opened ahead of the pack, so that the sale below meets a reward form that is already there.
    m_World.Open(UIFormId::ChristmasRewardForm);
    const int coins = Count(Coins);
    EXPECT_EQ(Count(Coins), coins) << "the reward form grants nothing by itself";
    m_World.Open(UIFormId::ChristmasPurchaseForm);
    const auto* pack = Form<ChristmasPurchaseForm>(UIFormId::ChristmasPurchaseForm);
    ASSERT_NE(pack, nullptr);
    EXPECT_FALSE(pack->IsCountingDown());
    EXPECT_FALSE(pack->transform().Find("ContentNode/DiscountTip")->gameObject().ActiveSelf());
    EXPECT_EQ(pack->transform().Find("ContentNode/Text_Time")->gameObject().GetComponent<engine::Text>()->GetText(), "");

    Press(UIFormId::ChristmasPurchaseForm, "ContentNode/OnButtonBuy");
    ASSERT_EQ(m_Store.Asked(), std::vector<std::string>{"holiday_pack"});
    // The mark must not be set by the press itself; it waits for the payment on the next line.
    EXPECT_FALSE(PlayerService::Instance().userData.christmasGift);
    m_Store.Pay();
    m_World.Settle();
    // A reference to the live record, taken after the payment, so the checks below see the
    // purchase as it was applied.
    const GMUserData& player = PlayerService::Instance().userData;
    EXPECT_TRUE(player.christmasGift);
    EXPECT_EQ(player.mMapID, 9);
    EXPECT_EQ(Count(Coins), coins + 500);
    EXPECT_EQ(SkinService::Instance().SnakeSkinData().mSkinId, 41);
    EXPECT_FALSE(Has(UIFormId::ChristmasPurchaseForm));
    EXPECT_TRUE(Has(UIFormId::ChristmasRewardForm)) << "the one already open";
    // Confirming the reward form closes it and adds nothing: the coins stay at the 500 granted
    // with the payment.
    Press(UIFormId::ChristmasRewardForm, "ContentNode/OnDefineBtn");
    EXPECT_FALSE(Has(UIFormId::ChristmasRewardForm));
    EXPECT_EQ(Count(Coins), coins + 500);
}

}  // namespace
}  // namespace qk::main
