// The daily sign-in on its shipped template and table: the strip for each sign-in count and day, one
// sign-in a UTC+8 day across a restart, the queue going on at its close, the skin day, and the video
// that doubles the coins raced by the plain button, by the close and by a sign-in made elsewhere.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKSignInInfo.h"
#include "game/menus/SignInForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/ui/CoinEffectData.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TimeZoneGuard.h"

namespace qk::main {
namespace {

// Runs the sign-in form in a test world and checks the player's sign-in count, the coins, the skin
// and which forms are open after each action. The fixture can end one world and start another from
// its saved settings, which stands for a restart, while the manual clock keeps running across
// both. Tests set the player's state, queue the form with a second one behind it, press buttons
// and settle the world. Presses may be left unsettled so that something else can happen before the
// video answers. The layout of the week strip is checked on its own through a static function.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;
constexpr int Coins = 11001;
constexpr const char* SignInButton = "Contain/ButtonNode/SignInButton";
constexpr const char* AdButton = "Contain/ButtonNode/AdButton";

std::int64_t At(int year, unsigned month, unsigned day, int hour) {
    using namespace std::chrono;
    // The date counts as UTC midnight and 8 hours are taken off, so noon in UTC+8 becomes 04:00
    // UTC.
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + (hour - 8) * kHour;
}

int Count(int goods) { return PropService::Instance().GetCount(goods); }

TEST(SignInStrip, WeeksFollowTheSignInsAndLaterWeeksFallBackToWeekOne) {
    using Strip = SignInForm::Strip;
    // Builds the seven consecutive values starting at first, for instance 8 to 14, to compare with
    // a whole strip at once.
    const auto numbers = [](int first) {
        std::array<int, 7> n{};
        for (int i = 0; i < 7; ++i) n[i] = first + i;
        return n;
    };
    // The target is the next sign-in, or the one just made if today is done: 7 done today stays at
    // 7, while 7 done yesterday moves on to 8 and to a new week. With 14 done the numbers run from
    // 15 to 21 but the rows fall back to 1 to 7, and such a borrowed seventh row must not offer
    // its skin again.
    const struct {
        const char* name;
        int signInDay;
        bool signedToday;
        int target;
        int first;     // the strip's first sign-in number
        int firstRow;  // its row (the shipped table has rows 1 to 14)
        bool skinDay;
    } cases[] = {
        {"new player", 0, false, 1, 1, 1, true},
        {"sixth done yesterday", 6, false, 7, 1, 1, true},
        {"seventh done today", 7, true, 7, 1, 1, true},
        {"seventh done yesterday", 7, false, 8, 8, 8, true},
        {"fourteenth done yesterday", 14, false, 15, 15, 1, false},
        {"twentieth done yesterday", 20, false, 21, 15, 1, false},
    };
    const testing::FormTestWorld world{{}};  // the shipped sign-in table
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Strip strip = SignInForm::StripOf(c.signInDay, c.signedToday);
        EXPECT_EQ(strip.Target, c.target);
        EXPECT_EQ(strip.Numbers, numbers(c.first));
        EXPECT_EQ(strip.Rows, numbers(c.firstRow));
        EXPECT_EQ(strip.SkinDay, c.skinDay) << "a skin only on a seventh cell with a row of its own";
    }
}

class SignInFormTest : public ::testing::Test {
protected:
    // Runs after all members are set up, so the clock already exists and m_World is still null.
    // The first Start therefore finds nothing to save.
    SignInFormTest() { Start(); }

    // A run of the game that starts with what the last one saved.
    void Start() {
        testing::FormTestWorld::Saved saved;
        // The settings have to be read while the old world still exists. It is then destroyed
        // explicitly, because assigning the new one directly would build it while the old one was
        // still alive.
        if (m_World) {
            for (const char* key : {"UsetData", "GoodsData", "NewSkinData"})
                saved.Settings[key] = GameEntryBase::Setting->GetString(key);
            m_World.reset();
        }
        m_World = std::make_unique<testing::FormTestWorld>(testing::AssetOverlay::Files{}, saved);
        // Subscribed again for each new world, so that coin flights are recorded after a restart
        // too.
        QKNotification::AddNotification<SignInFormTest>(Constant::Notification::EventId_Home, *this,
                                                        &SignInFormTest::OnHome);
    }
    void OnHome(appfw::EventSender, const QKEventArgs& e) {
        // The pointer form of any_cast gives null for another type, so events with a different
        // payload are passed over instead of throwing.
        if (const auto* flight = std::any_cast<CoinEffectData>(&e.UserData)) m_Flights.push_back(flight->mCount);
    }
    SignInForm* Form() const { return dynamic_cast<SignInForm*>(m_World->Form(UIFormId::SignInForm)); }
    // The sign-in as the home screen queues it, with the rating prompt queued behind.
    SignInForm* Queue() {
        UIManager::TryAddFormId(UIFormId::SignInForm, {}, false);
        UIManager::TryAddFormId(UIFormId::GradeForm, {}, false);
        UIManager::ContinuePopUp();
        m_World->Settle();
        return Form();
    }
    // The sign-in form must be open and the path must exist, since neither lookup is checked here.
    bool Shown(const char* path) const { return Form()->transform().Find(path)->gameObject().ActiveSelf(); }
    // With settle off the call returns right after the press, which keeps a started video pending
    // for the race cases. A failed ASSERT ends only this helper.
    void Press(const char* path, bool settle = true) {
        ASSERT_NE(Form(), nullptr) << path;
        Form()->transform().Find(path)->gameObject().GetComponent<engine::Button>()->Press();
        if (settle) m_World->Settle();
    }
    bool Has(UIFormId id) const { return UIExtension::HasUIForm(m_World->UI(), id); }
    // Turns a moment into a step from the current time, so it can move the clock forward or back.
    void SetNow(std::int64_t stamp) { m_Clock.Advance(stamp - m_Clock.Now()); }
    // The player as if the last sign-in was the given count, a day ago.
    static void SignedYesterday(int count) {
        GMUserData& player = PlayerService::Instance().userData;
        player.mSignInDay = count;
        // Exactly 24 hours back is the previous UTC+8 day at any hour, so today's sign-in is open.
        // Only the count and time are set; no reward is granted for the earlier days.
        player.mSignInTime = QKTimeUtils::CurrentTimeMillis() - kDay;
    }

    // Declared before the world so that it is ready when the world is built and is destroyed after
    // it.
    support::ManualClock m_Clock{At(2026, 12, 18, 12)};
    std::unique_ptr<testing::FormTestWorld> m_World;
    std::vector<int> m_Flights;
};

TEST_F(SignInFormTest, OneSignInADayAcrossARestartAndTheQueueGoesOn) {
    int day = 18;
    for (const char* zone : support::kTimeZones) {
        SCOPED_TRACE(zone);
        const support::TimeZoneGuard inZone(zone);
        const std::int64_t noon = At(2026, 12, static_cast<unsigned>(day), 12);
        // One pass signs in on two days, the 18th and the 19th, so the next zone starts on the
        // 20th and finds its day unused.
        day += 2;
        SetNow(noon);
        // Read from the player and not assumed to be 0, because the count carries over from zone
        // to zone and grows by 2 in each pass.
        const int signIns = PlayerService::Instance().userData.mSignInDay;
        SignInForm* form = Queue();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(m_World->Log().Errors().empty()) << m_World->Log().Errors().front();
        EXPECT_EQ(form->Target(), signIns + 1);
        EXPECT_TRUE(Shown(SignInButton));
        EXPECT_TRUE(Shown(AdButton));
        const int coins = Count(Coins);
        Press(SignInButton);
        m_World->Settle();
        EXPECT_EQ(Count(Coins), coins + GameTables::Find<QKSignInInfo>(signIns + 1)->Coin());
        EXPECT_EQ(PlayerService::Instance().userData.mSignInDay, signIns + 1);
        EXPECT_EQ(m_Flights.back(), 5) << "the home screen's five coins";
        EXPECT_FALSE(Has(UIFormId::SignInForm));
        EXPECT_TRUE(Has(UIFormId::GradeForm)) << "the queue went on";
        UIExtension::CloseUIForm(m_World->UI(), UIFormId::GradeForm);

        SetNow(noon + 11 * kHour + 59 * 60'000);  // 23:59 UTC+8, the same day
        m_World->Open(UIFormId::SignInForm);
        EXPECT_EQ(Form()->Target(), signIns + 1) << "today's cell stays selected";
        EXPECT_TRUE(Shown("Contain/CheckedMark"));
        EXPECT_FALSE(Shown(SignInButton));
        // The button is hidden by now, so the method is called directly to show that the rule
        // holds in the sign-in itself and not just in the visible buttons.
        Form()->SignIn();
        m_World->Settle();
        EXPECT_EQ(PlayerService::Instance().userData.mSignInDay, signIns + 1) << "not twice a day";

        // The restart falls between 23:59 and 00:01. Only two minutes pass, yet the day changes,
        // so a rule based on elapsed hours would fail here, as would a sign-in time lost in
        // saving.
        Start();
        SetNow(noon + 12 * kHour + 60'000);  // 00:01 of the next day, in a new run
        ASSERT_NE(Queue(), nullptr);
        EXPECT_EQ(Form()->Target(), signIns + 2);
        // Cells are counted from 0, so sign-in number signIns + 1 sits at index signIns. This
        // holds while the count stays within the first week.
        EXPECT_TRUE(Form()->Items()[signIns]->Mask.Get()->ActiveSelf()) << "yesterday's cell";
        Press(SignInButton);
        EXPECT_EQ(PlayerService::Instance().userData.mSignInDay, signIns + 2);
        // Clears the rating prompt and the form dictionary, so that the next zone's queue begins
        // with its own two entries.
        UIExtension::CloseUIForm(m_World->UI(), UIFormId::GradeForm);
        UIManager::SetShowFormDict({});
    }
}

TEST_F(SignInFormTest, TheVideoPaysTwiceTheCoinsOnceWhateverRacesIt) {
    // Each value names what happens between the press on the video button and the video's answer.
    enum class Race { None, PlainButton, CloseForm, SignedElsewhere };
    const struct {
        const char* name;
        Race race;
        int coinsTimes;  // of the day's coins
        int signIns;
    } cases[] = {
        {"video", Race::None, 2, 1},
        {"plain button while it plays", Race::PlainButton, 2, 1},
        {"closed while it plays", Race::CloseForm, 0, 0},
        {"signed in elsewhere meanwhile", Race::SignedElsewhere, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the count back to 2 for each case, so that the third sign-in and its table row are
        // the ones at stake whatever the case before did.
        SignedYesterday(2);
        ASSERT_NE(Queue(), nullptr);
        const int coins = Count(Coins);
        const int day = GameTables::Find<QKSignInInfo>(3)->Coin();
        Press(AdButton, false);  // the simulated video answers on a later frame
        if (c.race == Race::PlainButton) Press(SignInButton, false);
        if (c.race == Race::CloseForm) UIExtension::CloseUIForm(m_World->UI(), UIFormId::SignInForm);
        if (c.race == Race::SignedElsewhere) PlayerService::Instance().SignIn();
        m_World->Settle();
        // Gives the simulated video time to answer, including in the cases where its answer must
        // have no effect.
        m_World->Frames(5);
        EXPECT_EQ(Count(Coins), coins + c.coinsTimes * day);
        EXPECT_EQ(PlayerService::Instance().userData.mSignInDay, 2 + c.signIns);
        EXPECT_FALSE(Has(UIFormId::SignInForm));
        UIExtension::CloseUIForm(m_World->UI(), UIFormId::GradeForm);
        UIManager::SetShowFormDict({});
        m_World->Frames(1);
    }
}

// The skin takes the place of coins on this day, which is why the coin count must stay the same.
// The sixth cell is masked as done and the seventh is selected.
TEST_F(SignInFormTest, TheSeventhSignInGrantsAndWearsItsSkinWithoutAVideo) {
    SignedYesterday(6);
    ASSERT_NE(Queue(), nullptr);
    EXPECT_EQ(Form()->Target(), 7);
    EXPECT_TRUE(Shown(SignInButton));
    EXPECT_FALSE(Shown(AdButton)) << "no doubling of a skin";
    EXPECT_TRUE(Form()->Items()[5]->Mask.Get()->ActiveSelf());
    EXPECT_TRUE(Form()->Items()[6]->SelectMark.Get()->ActiveSelf());
    const int coins = Count(Coins);
    Press(SignInButton);
    EXPECT_TRUE(SkinService::Instance().HasSkinById(12));
    // Owning the skin is not enough: the sign-in must also put it on, so the worn id is checked
    // apart from ownership.
    EXPECT_EQ(SkinService::Instance().SnakeSkinData().mSkinId, 12);
    EXPECT_EQ(Count(Coins), coins);
    EXPECT_EQ(PlayerService::Instance().userData.mSignInDay, 7);
}

}  // namespace
}  // namespace qk::main
