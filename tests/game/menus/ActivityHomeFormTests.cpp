// The event-period home screen over the real start-up of a returning player: it replaces form 100 while
// the running event's window names its layout, dresses the default head for the event, gives the second
// finger back when it closes, starts the pop-up queue so the queued sign-in shows, and keeps the claim
// look of a due online step.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/QKNotification.h"
#include "framework/core/QKTimeUtils.h"
#include "game/battle/GameService.h"
#include "game/data/ConstantNotification.h"
#include "game/event/ActivityService.h"
#include "game/menus/ActivityHomeForm.h"
#include "game/progression/PlayerService.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/ui/Image.h"
#include "tests/game/menus/HomeTestWorld.h"

namespace qk::main {
namespace {

using testing::HomeTestWorld;

std::string Window(const std::string& layout) {
    return R"({"ActivityId":112,"StartTime":0,"FinishTime":4102444800,"HomeForm":")" + layout + R"("})";
}

class ActivityHomeFormTest : public ::testing::Test {
protected:
    ActivityHomeForm* EventHome() const {
        return dynamic_cast<ActivityHomeForm*>(UIExtension::GetUIForm(GameEntryBase::UI, UIFormId::HomeForm));
    }
    // Closes the open home screen and opens form 100 as the way home does.
    void OpenHome(HomeTestWorld& world) {
        if (UIExtension::HasUIForm(world.UI(), UIFormId::HomeForm)) UIExtension::CloseUIForm(world.UI(), UIFormId::HomeForm);
        world.Frames(1);
        UIManager::SetShowFormDict({});
        UIManager::ShowPopUp = false;
        UIExtension::OpenUIForm(world.UI(), UIFormId::HomeForm, {});
        world.Settle();
    }
    static bool MultiTouch() { return engine::Engine::Current()->GetInput().MultiTouchEnabled(); }

    void TearDown() override { ActivityService::Instance().InitActivityData("null"); }
};

TEST_F(ActivityHomeFormTest, FormHundredOpensTheEventLayoutOnlyWhileTheWindowNamesIt) {
    HomeTestWorld world;
    ActivityService::Instance().InitActivityData(Window("ActivityHomeForm"));
    OpenHome(world);
    ActivityHomeForm* home = EventHome();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(world.Log().Has(engine::LogType::Log, "form 100 ActivityHomeForm opened"));
    EXPECT_EQ(GameService::Instance().mActivityForm.Get(), home);
    EXPECT_FALSE(MultiTouch());
    EXPECT_TRUE(world.Log().Errors().empty()) << world.Log().Errors().front();
    // The default head is dressed for the event at opening only; a profile change shows the plain one.
    // The atlases load in the background, the event's own only now: wait for the sprites, not frames.
    const engine::Image* head = home->Nodes().Image_Icon.Get();
    ASSERT_NE(head, nullptr);
    const auto headShows = [&](const char* sprite) {
        world.World().RunUntil([&] { return head->GetSprite().name == sprite; });
        return head->GetSprite().name;
    };
    EXPECT_EQ(headShows("ui_Home_box_5_4"), "ui_Home_box_5_4");
    QKNotification::Push(nullptr, Constant::Notification::EventId_Home, Constant::Notification::RefreshPlayerInfo);
    EXPECT_EQ(headShows("ZJM_tb_touxiang"), "ZJM_tb_touxiang");

    // The battle's second-finger boost needs multi-touch back once the event home screen is gone.
    ActivityService::Instance().InitActivityData("null");
    OpenHome(world);
    EXPECT_EQ(EventHome(), nullptr);
    EXPECT_NE(world.Home(), nullptr);
    EXPECT_FALSE(GameService::Instance().mActivityForm.IsValid());
    EXPECT_TRUE(MultiTouch());

    // A window naming a path or a missing layout leaves form 100 its own layout.
    for (const char* layout : {"../Battle/Prefabs/BackHomeForm", "NoSuchHome"}) {
        SCOPED_TRACE(layout);
        ActivityService::Instance().InitActivityData(Window(layout));
        OpenHome(world);
        EXPECT_NE(world.Home(), nullptr);
        EXPECT_TRUE(world.Log().Has(engine::LogType::Warning, "the form's own layout opens"));
    }
}

TEST_F(ActivityHomeFormTest, TheQueuedSignInShowsWithoutAnotherPopUpAndTheBarSurvivesLevelZero) {
    HomeTestWorld world({.netTime = true});
    ASSERT_TRUE(QKTimeUtils::IsNetTime());
    PlayerService::Instance().userData.mSignInTime = 0;
    ActivityService::Instance().InitActivityData(Window("ActivityHomeForm"));
    OpenHome(world);
    ASSERT_NE(EventHome(), nullptr);
    world.Seconds(ActivityHomeForm::EntryWaitSeconds + 0.1f);
    world.Settle();
    EXPECT_NE(world.Form(UIFormId::SignInForm), nullptr) << "the event home screen starts the pop-up queue";

    GMUserData& user = PlayerService::Instance().userData;
    user.mPlayerLevel = 0;
    EventHome()->RefreshPlayerLevelAndExpSlider();
    const engine::Image* bar = EventHome()->Nodes().mImage_Exp.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->FillAmount(), 0.0f);
}

}  // namespace
}  // namespace qk::main
