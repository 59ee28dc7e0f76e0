// The event form and its boxes on the shipped templates and tables: the bar's fill and the cool-down
// text, the home screen's event button while a window runs, a box claimed once by a double press and the
// event form back at its close, the duck video paying once, the event battle, and the form closing when
// the event ends.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/battle/GameService.h"
#include "game/data/GameMode.h"
#include "game/event/ActivityService.h"
#include "game/menus/ActivityBoxRewardForm.h"
#include "game/menus/ActivityForm.h"
#include "game/menus/ActivityRules.h"
#include "game/menus/HomeForm.h"
#include "game/progression/PropService.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/ui/Text.h"
#include "tests/game/menus/HomeTestWorld.h"

namespace qk::main {
namespace {

using testing::HomeTestWorld;
constexpr int Ducks = ActivityService::EventCurrency;
constexpr int Coins = PropService::Coins;

// The stretches are 0 to 10000 for the first half, then up to 16000 and up to 20000 for a quarter
// each. So 13000 gives 0.5 + 3000 / 6000 * 0.25 = 0.625. The last stretch goes on without a cap:
// 26000 gives 0.75 + 10000 / 4000 * 0.25 = 1.375.
TEST(ActivityRulesTest, TheBarFillsInThreeStretchesAndTheCoolDownShowsPlainNumbers) {
    const struct {
        int ducks;
        float value;
    } bar[] = {{0, 0.0f}, {10000, 0.5f}, {13000, 0.625f}, {16000, 0.75f}, {18000, 0.875f}, {20000, 1.0f}, {26000, 1.375f}};
    for (const auto& c : bar) EXPECT_FLOAT_EQ(ActivityRules::SliderValue(c.ducks), c.value) << c.ducks;

    using namespace std::chrono;
    // The parts are not padded with zeros: 1:2:3, not 01:02:03.
    EXPECT_EQ(ActivityRules::CoolDownText(hours(1) + minutes(2) + seconds(3)), "1:2:3");
    EXPECT_EQ(ActivityRules::CoolDownText(hours(5) + minutes(59) + seconds(59)), "5:59:59");
    // Whole hours only: the 59 minutes are dropped, not rounded up to a sixth hour.
    const ActivityRules::DaysAndHours left = ActivityRules::SplitDays(days(2) + hours(5) + minutes(59));
    EXPECT_EQ(left.Days, 2);
    EXPECT_EQ(left.Hours, 5);
}

class ActivityFormTest : public ::testing::Test {
protected:
    // The world must be live before the window is given. The window is built around the real time,
    // from a minute ago to three days ahead, so it cannot run out during a test. The two frames
    // let the home screen take it up before the button is looked for.
    void SetUp() override {
        m_World.WaitUntilLive();
        const std::int64_t now = QKTimeUtils::CurrentTimeMillis() / 1000;
        m_Finish = now + 3 * 86400;
        ActivityService::Instance().InitActivityData("{\"ActivityId\":112,\"StartTime\":" + std::to_string(now - 60) +
                                                     ",\"FinishTime\":" + std::to_string(m_Finish) + "}");
        m_World.Frames(2);
    }
    // Gives null both when no such form is open and when the open form is of another type, so the
    // tests can use a null result to say that a form has closed.
    template <class T>
    T* Form(UIFormId id) const {
        return dynamic_cast<T*>(m_World.Form(id));
    }
    ActivityForm* EventForm() const { return Form<ActivityForm>(UIFormId::ActivityForm); }
    ActivityBoxRewardForm* BoxForm() const { return Form<ActivityBoxRewardForm>(UIFormId::ActivityBoxRewardForm); }
    // Takes the player's way in, through the home button, and waits until the form is there and
    // settled. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value; callers check the pointer themselves.
    ActivityForm* OpenFromHome() {
        EXPECT_TRUE(m_World.Home()->transform().Find("Contain/RightBtnNode/ActivityBtn")->gameObject().ActiveSelf())
            << "the event button shows while the window runs";
        EXPECT_TRUE(HomeTestWorld::Press(*m_World.Home(), "Contain/RightBtnNode/ActivityBtn"));
        m_World.World().RunUntil([this] { return EventForm() != nullptr; });
        m_World.Settle();
        return EventForm();
    }
    // A node counts as shown only if its parents are active too. A path that finds nothing also
    // reads as not shown, so a renamed node must be changed in the tests as well.
    static bool Shown(const UGuiForm& form, const std::string& path) {
        const engine::Transform* node = form.transform().Find(path);
        return node && node->gameObject().ActiveInHierarchy();
    }

    HomeTestWorld m_World;
    std::int64_t m_Finish = 0;
};

TEST_F(ActivityFormTest, ABoxIsClaimedOnceAndTheEventFormComesBack) {
    PropService::Instance().ResetProp(Ducks, 2000);  // box 1 needs 2000
    ActivityForm* form = OpenFromHome();
    ASSERT_NE(form, nullptr);
    // Complete means that the ducks reach the box's mark, not that it was claimed. It is true here
    // before the claim and still true after it.
    EXPECT_TRUE(form->BoxComplete(1));
    EXPECT_FALSE(form->BoxComplete(2));

    ASSERT_TRUE(HomeTestWorld::Press(*form, "Contain/ContentNode/BoxNode/SliderBg/Box2/Btn_Box"));
    EXPECT_EQ(form->LastTip(), ActivityRewardType::Box2Reward) << "a locked box shows its goods";
    EXPECT_TRUE(Shown(*form, "Contain/ContentNode/RewardTipNode/Box2Tip"));

    // Box 1 can be opened, so its press leads to the reward form and closes the event form. The
    // pointer taken at the start must not be used from here on; the later steps fetch the form
    // again.
    ASSERT_TRUE(HomeTestWorld::Press(*form, "Contain/ContentNode/BoxNode/SliderBg/Box1/Btn_Box"));
    m_World.Settle();
    ActivityBoxRewardForm* box = BoxForm();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->BoxId(), 1);
    EXPECT_EQ(EventForm(), nullptr) << "the event form handed over";

    // Taken before the first press, because the goods are granted by the press itself and not when
    // the reward view appears.
    const int coins = PropService::Instance().GetCount(Coins);
    ASSERT_TRUE(HomeTestWorld::Press(*box, "Contain/ShowBoxNode/Btn_Open"));
    // No frames run between the two presses, so the second comes before the opening animation has
    // moved. It must not grant the goods again.
    ASSERT_TRUE(HomeTestWorld::Press(*box, "Contain/ShowBoxNode/Btn_Open"));  // a double press
    EXPECT_EQ(PropService::Instance().GetCount(Coins), coins + 1000) << "500 coins twice over, once";
    EXPECT_EQ(PropService::Instance().GetCount(11007), 2);
    EXPECT_TRUE(SkinService::Instance().HasSkinById(115));
    EXPECT_TRUE(ActivityService::Instance().ActivityTemplateData().GetBox1Reward);
    EXPECT_FALSE(Shown(*box, "Contain/ShowRewardNode")) << "the box shakes open first";
    m_World.Seconds(1.5f);
    EXPECT_TRUE(Shown(*box, "Contain/ShowRewardNode"));
    // The cells show the doubled count, the same 1000 coins that were added, not the 500 from the
    // table.
    ASSERT_GE(box->Cells().size(), 2u);
    const engine::Text* count = box->Cells()[0]->transform()->Find("Text_Num")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(count->GetText(), "x1000");

    ASSERT_TRUE(HomeTestWorld::Press(*box, "Contain/ShowRewardNode/Btn_Close"));
    m_World.Settle();
    ASSERT_NE(EventForm(), nullptr) << "the event form opens again";
    EXPECT_TRUE(EventForm()->BoxComplete(1));
    // The box is complete but already opened, so the press must neither open the reward form nor
    // change the coins.
    ASSERT_TRUE(HomeTestWorld::Press(*EventForm(), "Contain/ContentNode/BoxNode/SliderBg/Box1/Btn_Box"));
    m_World.Settle();
    EXPECT_EQ(BoxForm(), nullptr) << "an opened box only shows its goods";
    EXPECT_EQ(PropService::Instance().GetCount(Coins), coins + 1000);
    // The whole trip runs on the shipped templates and tables, so a missing node or row that logs
    // an error fails here.
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

TEST_F(ActivityFormTest, TheDuckVideoPaysOnceAndStartsItsCoolDown) {
    ActivityForm* form = OpenFromHome();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Shown(*form, "Contain/ContentNode/Btn_Ad"));
    ASSERT_TRUE(HomeTestWorld::Press(*form, "Contain/ContentNode/Btn_Ad"));
    // The result is ignored on purpose, since the button may or may not take a press by now. What
    // counts is that only one reward follows.
    HomeTestWorld::Press(*form, "Contain/ContentNode/Btn_Ad");  // again while the video plays
    m_World.World().RunUntil([this] { return BoxForm() != nullptr; });
    m_World.Settle();
    // The extra frames give a reward from the second press time to arrive before the ducks are
    // counted.
    m_World.Frames(30);
    EXPECT_EQ(PropService::Instance().GetCount(Ducks), ActivityService::DuckAdReward);
    EXPECT_EQ(ActivityService::Instance().ActivityTemplateData().ActivtyShowAdNums, 1);
    // ClickAdBtnTime holds the time when the next video is allowed, so the difference to now is
    // the wait that is left: about 21600 seconds. The five seconds of tolerance cover the time the
    // test itself takes.
    const auto wait = ActivityService::Instance().ActivityTemplateData().ClickAdBtnTime.Value - QKTimeUtils::CurrentNetTime();
    EXPECT_NEAR(std::chrono::duration<double>(wait).count(), 6 * 3600.0, 5.0);
    ASSERT_NE(BoxForm(), nullptr);
    EXPECT_TRUE(Shown(*BoxForm(), "Contain/DuckRewardNode"));
    EXPECT_EQ(BoxForm()->transform().Find("Contain/DuckRewardNode/Item/Text_Num")->gameObject().GetComponent<engine::Text>()->GetText(),
              "x1000");
    // Unlike the claim of a box, the duck reward opens on top and leaves the event form in place.
    // That form must already have swapped its video button for the cool-down tip.
    ASSERT_NE(EventForm(), nullptr) << "the event form stays under the duck view";
    EXPECT_FALSE(Shown(*EventForm(), "Contain/ContentNode/Btn_Ad"));
    EXPECT_TRUE(Shown(*EventForm(), "Contain/ContentNode/AdTip"));

    ASSERT_TRUE(HomeTestWorld::Press(*BoxForm(), "Contain/DuckRewardNode/Btn_Close"));
    m_World.Settle();
    EXPECT_EQ(BoxForm(), nullptr);
    EXPECT_EQ(PropService::Instance().GetCount(Ducks), ActivityService::DuckAdReward) << "one video, one reward";
}

TEST_F(ActivityFormTest, ThePlayButtonStartsAnEventBattleAndTheFormClosesWhenTheEventEnds) {
    ActivityForm* form = OpenFromHome();
    ASSERT_NE(form, nullptr);
    // The count is compared with its value before the press. It has already gone up while the
    // loading form is open, so a game counts when it starts and not when it ends.
    const int played = ActivityService::Instance().ActivityTemplateData().PlayGames;
    ASSERT_TRUE(HomeTestWorld::Press(*form, "Contain/ContentNode/Btn_Play"));
    m_World.Settle();
    EXPECT_EQ(GameService::Instance().CurrentMode(), GameMode::ActivityMode);
    EXPECT_NE(m_World.Form(UIFormId::LoadingForm), nullptr);
    EXPECT_EQ(EventForm(), nullptr);
    EXPECT_EQ(ActivityService::Instance().ActivityTemplateData().PlayGames, played + 1);

    const std::int64_t now = QKTimeUtils::CurrentTimeMillis() / 1000;
    // The new window has the same id but finished a second ago, which ends the running event
    // without touching the clock.
    ActivityService::Instance().InitActivityData("{\"ActivityId\":112,\"StartTime\":" + std::to_string(now - 100) +
                                                 ",\"FinishTime\":" + std::to_string(now - 1) + "}");
    // Opened directly, since the home button is not the way in here. The form has to notice by
    // itself that no event is running and close.
    UIExtension::OpenUIForm(m_World.UI(), UIFormId::ActivityForm, {});
    m_World.Settle();
    EXPECT_EQ(EventForm(), nullptr) << "an event that is over closes its form at once";
}

}  // namespace
}  // namespace qk::main
