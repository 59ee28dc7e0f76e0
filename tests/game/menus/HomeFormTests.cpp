// The home screen on its shipped template over the real start-up of a returning player: what its
// opening queues, its inert buttons and the pop-up rule of the battle buttons, the coin game, the online
// reward's claim, the badges of its buttons, and the fly effects that need an open home screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/QKNotification.h"
#include "framework/core/QKTimeUtils.h"
#include "game/battle/GameService.h"
#include "game/data/ConstantNotification.h"
#include "game/data/tables/QKOnLineTakInfo.h"
#include "game/menus/CongratulationsForm.h"
#include "game/menus/EntityShows.h"
#include "game/menus/HomeRules.h"
#include "game/menus/RewardForm.h"
#include "game/menus/UIEffectEntityData.h"
#include "game/menus/UIGoldEffectEntity.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/progression/RankService.h"
#include "game/progression/RedDotDao.h"
#include "game/progression/TaskService.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/ui/Text.h"
#include "tests/game/menus/HomeTestWorld.h"

namespace qk::main {
namespace {

using Notification = Constant::Notification;
using testing::HomeTestWorld;

// Runs the home screen inside HomeTestWorld's start-up and checks it from the outside: buttons are
// pressed by template path, notifications are pushed, frames are advanced, and results are read
// from services, open forms and active nodes. The services, the pop-up queue and the entity
// component are reached through statics, so what a test changes there outlives a Reopen of the
// screen. That is why tests clear the queue before a reopening whose queue they compare, and
// measure balances against a value read earlier. Forms and entity templates load over frames, so
// the checks on them wait first.
constexpr int Coins = 11001;
constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// Copies just the ids in queue order, so a test can compare the whole sequence and keep it after
// the queue has changed.
std::vector<UIFormId> Queued() {
    std::vector<UIFormId> ids;
    for (const QueuedPopUp& entry : UIManager::ShowFormDict()) ids.push_back(entry.Id);
    return ids;
}

// Both parts have to go: with the list emptied but ShowPopUp left true, the battle buttons would
// still refuse to open anything.
void ClearQueue() {
    UIManager::SetShowFormDict({});
    UIManager::ShowPopUp = false;
}

// Asks for the state in the hierarchy, so an active node under a hidden parent counts as not
// shown. A path that finds no node also gives false; only a true result proves that the node
// exists.
bool Shown(const HomeForm& home, const char* path) {
    const engine::Transform* node = home.transform().Find(path);
    return node && node->gameObject().ActiveInHierarchy();
}

// The loaded entities include others, such as the home snake, so the cast picks out the coins. A
// coin whose template is still loading is not among them, which is why callers first wait for the
// loading list to empty.
std::vector<UIGoldEffectEntity*> FlyingCoins() {
    std::vector<UIGoldEffectEntity*> coins;
    for (appfw::EntityLogic* entity : GameEntryBase::Entity->GetAllLoadedEntities())
        if (auto* coin = dynamic_cast<UIGoldEffectEntity*>(entity)) coins.push_back(coin);
    return coins;
}

TEST(HomeFormTest, ItOpensCompleteRegistersItsButtonsAndShowsTheHomeSnake) {
    HomeTestWorld world;
    ASSERT_NE(world.Home(), nullptr);
    EXPECT_TRUE(Queued().empty()) << "without the network time no sign-in is queued";
    world.WaitUntilLive();
    const HomeForm& home = *world.Home();
    world.World().RunUntil([&] { return GameEntryBase::Entity->GetEntity(home.HomeSnakeEntityId()) != nullptr; });
    EXPECT_NE(GameEntryBase::Entity->GetEntity(home.HomeSnakeEntityId()), nullptr) << "the home snake roams";
    EXPECT_TRUE(world.Log().Errors().empty()) << world.Log().Errors().front();

    GameService& game = GameService::Instance();
    ASSERT_TRUE(game.HasHomeScreen());
    const struct {
        UIFormId id;
        const char* button;
    } buttons[] = {{UIFormId::SevenDayTaskForm, "Contain/LeftBtnNode/TaskBtn"},
                   {UIFormId::RankForm, "Contain/LeftBtnNode/RankingBtn"},
                   {UIFormId::ChallengeForm, "Contain/LeftBtnNode/ChallengeBtn"},
                   {UIFormId::TurnTableForm, "Contain/RightBtnNode/TurntableBtn"}};
    // GetPos answers zero for a form without a registered button, so the length check rules out a
    // match between two zero positions.
    for (const auto& b : buttons) {
        const engine::Vector3 at = game.GetPos(b.id);
        EXPECT_EQ(at, home.transform().Find(b.button)->Position()) << b.button;
        EXPECT_GT(at.SqrMagnitude(), 0.0f) << b.button;
    }
    EXPECT_EQ(game.GetPos(UIFormId::HomeForm), engine::Vector3::Zero());
    // The last battle's mode was never stored: the endless badge.
    EXPECT_TRUE(Shown(home, "Contain/MideleNode/LastGameBtn/EndlessNode"));
    EXPECT_FALSE(Shown(home, "Contain/MideleNode/LastGameBtn/TimeNode"));

    UIExtension::CloseUIForm(world.UI(), UIFormId::HomeForm);
    // The registered positions belong to the open screen's buttons, so closing it has to withdraw
    // them; the same lookup that gave a position above now gives zero.
    EXPECT_FALSE(game.HasHomeScreen());
    EXPECT_EQ(game.GetPos(UIFormId::SevenDayTaskForm), engine::Vector3::Zero());
}

TEST(HomeFormTest, TheOpeningQueuesTheDaysPopUpsAndTheSeasonResultWaitsItsTurn) {
    // The sign-in is queued only when the network time is known, so without this option the first
    // two cases would find an empty queue.
    HomeTestWorld world({.netTime = true});
    ASSERT_TRUE(QKTimeUtils::IsNetTime());
    RankService& league = RankService::Instance();
    struct Case {
        const char* name;
        std::int64_t signedInAgo;  // ms before now; -1: never
        bool seasonOver;
        std::vector<UIFormId> queued;  // right after the opening
    };
    const Case cases[] = {
        {"never signed in", -1, false, {UIFormId::SignInForm}},
        {"signed in yesterday", kDay, false, {UIFormId::SignInForm}},
        {"signed in today", 0, false, {}},
        {"signed in today, a season ended", 0, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
        // Zero stands for a player who never signed in; otherwise the age is taken off the present
        // time, so kDay gives the same time of day yesterday.
        PlayerService::Instance().userData.mSignInTime = c.signedInAgo < 0 ? 0 : now - c.signedInAgo;
        // Forty days back is long enough for the season to count as over, while the present time
        // keeps it running. The product is 3,456,000,000 ms, more than a 32-bit int holds, so kDay
        // has to be 64 bits wide.
        league.GetRankData().ClearRankDataTime = c.seasonOver ? now - 40 * kDay : now;
        const int season = league.GetRankData().ClearRankDataNum;
        // Entries left by the start-up or by the case before would otherwise appear in the
        // comparison, and a flag still set would hold up the new opening's pop-ups.
        ClearQueue();
        world.Reopen();
        EXPECT_EQ(Queued(), c.queued);
        // The queue is compared right after the opening, before its entries open. They get their
        // turn once the entry wait is over, and the extra 0.1 s steps past that limit.
        world.Seconds(HomeForm::EntryWaitSeconds + 0.1f);
        world.Settle();
        auto* result = dynamic_cast<CongratulationsForm*>(world.Form(UIFormId::CongratulationsForm));
        // Checks both directions: the result form must show when the season is over and must stay
        // away otherwise. It also ensures that the pointer is valid in the season case below.
        ASSERT_EQ(result != nullptr, c.seasonOver);
        if (!result) {
            // Closing each form gives the next entry its turn. In the case with nothing queued the
            // loop does no work, and only the check that no pop-up is left remains.
            for (const UIFormId id : c.queued) {
                EXPECT_NE(world.Form(id), nullptr) << "the queued pop-up opens";
                UIExtension::CloseUIForm(world.UI(), id);
                world.Settle();
            }
            EXPECT_FALSE(UIManager::HasPopUp()) << "each pop-up's close lets the queue go on";
            continue;
        }
        EXPECT_TRUE(UIManager::HasPopUp());
        // The buttons must be live before the press; otherwise the missing battle selection could
        // be due to the entry wait instead of the season result.
        world.WaitUntilLive();
        ASSERT_TRUE(HomeTestWorld::Press(*world.Home(), "Contain/MideleNode/BattleBtn"));
        world.Settle();
        EXPECT_EQ(world.Form(UIFormId::GameSelectForm), nullptr) << "no battle while the season result shows";
        ASSERT_TRUE(HomeTestWorld::Press(*result, "Contain/Button_Ok"));
        world.Seconds(1.0f);
        EXPECT_EQ(world.Form(UIFormId::CongratulationsForm), nullptr);
        EXPECT_EQ(league.GetRankData().ClearRankDataNum, season + 1);
        EXPECT_FALSE(UIManager::HasPopUp());
    }
}

TEST(HomeFormTest, TheFirstGiftWaitsAfterTheSignInOnceARunAndItsButtonShowsWhileItIsDue) {
    HomeTestWorld world({.netTime = true, .settings = {{"UsetData", testing::kFirstGiftDue}}});
    // The sign-in is queued only when the network time had come by the opening; the gift is queued anyway.
    const std::vector<UIFormId> first = Queued();
    // Together the two checks hold for a queue of sign-in and gift as well as for the gift alone,
    // so the test does not depend on when the network time arrived.
    EXPECT_EQ(std::count(first.begin(), first.end(), UIFormId::FirstChargeForm), 1);
    EXPECT_EQ(first.back(), UIFormId::FirstChargeForm) << "the gift waits after the sign-in";
    EXPECT_TRUE(Shown(*world.Home(), "Contain/FirstChargeBtn"));

    ClearQueue();
    // The gift is still untaken here, so its absence from the new queue comes from having been
    // queued once already. The sign-in returns because the player has not signed in and the
    // world's constructor has waited for the network time.
    world.Reopen();
    EXPECT_EQ(Queued(), std::vector<UIFormId>{UIFormId::SignInForm}) << "the gift is queued once a run";

    PlayerService::Instance().TakeFirstGift();
    // Pushed after the gift is taken, so that the refresh it triggers finds the new state.
    QKNotification::Push(nullptr, Notification::EventId_Home, Notification::HomeGetChristmas);
    world.Frames(1);
    EXPECT_FALSE(Shown(*world.Home(), "Contain/FirstChargeBtn")) << "a taken gift hides its button";
}

TEST(HomeFormTest, ButtonsWaitForTheEntryStepsAndBattleButtonsForThePopUps) {
    HomeTestWorld world;
    // Starts the entry wait afresh, since the start-up may have used up part of it. The two battle
    // presses below then fall at about 0 s and 1 s, both inside the 1.5 s.
    world.Reopen();
    HomeForm& home = *world.Home();
    const char* const battle = "Contain/MideleNode/BattleBtn";
    ASSERT_TRUE(HomeTestWorld::Press(home, battle));
    world.Seconds(1.0f);
    ASSERT_TRUE(HomeTestWorld::Press(home, battle));
    world.Settle();
    EXPECT_EQ(world.Form(UIFormId::GameSelectForm), nullptr) << "inert for 1.5 s";
    ASSERT_TRUE(HomeTestWorld::Press(home, "Contain/RightBtnNode/OnlineBtn"));
    world.Settle();
    EXPECT_NE(world.Form(UIFormId::MsgDialogForm), nullptr) << "the online button is never inert";

    world.WaitUntilLive();
    // The flag is set by hand once the entry wait is over, which leaves the pop-up rule as the
    // only thing that can stop the battle buttons.
    UIManager::ShowPopUp = true;  // a queued pop-up shows
    ASSERT_TRUE(HomeTestWorld::Press(home, battle));
    ASSERT_TRUE(HomeTestWorld::Press(home, "Contain/MideleNode/LastGameBtn"));
    ASSERT_TRUE(HomeTestWorld::Press(home, "Contain/LeftBtnNode/TaskBtn"));
    world.Settle();
    EXPECT_EQ(world.Form(UIFormId::GameSelectForm), nullptr);
    EXPECT_EQ(world.Form(UIFormId::LoadingForm), nullptr);
    EXPECT_NE(world.Form(UIFormId::SevenDayTaskForm), nullptr) << "other buttons still open their forms";
    UIExtension::CloseUIForm(world.UI(), UIFormId::SevenDayTaskForm);
    // With the flag down the same press opens the selection, which shows that the refusals above
    // came from the pop-up and not from the button.
    ClearQueue();
    ASSERT_TRUE(HomeTestWorld::Press(home, battle));
    world.Settle();
    EXPECT_NE(world.Form(UIFormId::GameSelectForm), nullptr);
}

TEST(HomeFormTest, TheCoinGamePaysFiveAndEveryFifthTenStartingAgainWithEachOpening) {
    HomeTestWorld world;
    // Restarts the coin's timer at a known moment; the 20.2 s below are 1212 frames, 12 more than
    // 20 s take.
    world.Reopen();
    EXPECT_FALSE(world.Home()->CoinShown());
    world.Seconds(20.2f);
    ASSERT_TRUE(world.Home()->CoinShown()) << "a coin 20 s after the opening";
    PropService& goods = PropService::Instance();
    // Pushes the notification of an eaten coin instead of steering the snake to one, and returns
    // the change in the balance, so the amount the player starts with does not matter.
    const auto eat = [&] {
        const int before = goods.GetCount(Coins);
        QKNotification::Push(nullptr, Notification::EventId_Home, Notification::HomeCoinEat);
        world.Frames(2);
        return goods.GetCount(Coins) - before;
    };
    std::vector<int> paid;
    // The pushes follow one another without waiting 20 s for a new coin: the pay depends on the
    // count alone. The fifth brings 10 and the sixth is back at 5, 35 in all.
    for (int i = 0; i < 6; ++i) paid.push_back(eat());
    EXPECT_EQ(paid, (std::vector<int>{5, 5, 5, 5, 10, 5}));
    EXPECT_FALSE(world.Home()->CoinShown()) << "eaten: the next comes 20 s later";
    // A flight starts once the flying coin's template has loaded.
    world.World().RunUntil([] { return GameEntryBase::Entity->GetAllLoadingEntityIds().empty(); });
    world.Frames(1);
    EXPECT_FALSE(FlyingCoins().empty()) << "each eaten coin flies to the counter";
    EXPECT_EQ(world.Home()->transform().Find("Contain/GoldNode/Text_Gold")->gameObject().GetComponent<engine::Text>()->GetText(),
              BigNum(goods.GetCount(Coins)).Show(true));

    world.Reopen();
    // This check is what proves the restart: after six coins a seventh would pay 5 too, so the pay
    // below could not tell a new count from a continued one.
    EXPECT_EQ(world.Home()->EatCount(), 0);
    EXPECT_EQ(eat(), 5) << "the count starts again";
}

TEST(HomeFormTest, TheOnlineRewardCountsDownAndIsGrantedAtTheClaim) {
    HomeTestWorld world;
    TaskService& tasks = TaskService::Instance();
    const OnLineTaskData* chain = tasks.OnLineTaskData();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->taskState, 0);
    world.Reopen();
    HomeForm& home = *world.Home();
    const auto* time = home.transform().Find("Contain/RightBtnNode/OnlineBtn/Text_Time")->gameObject().GetComponent<engine::Text>();
    // The text follows the online clock on the home screen's own second tick, so it may be one behind.
    const auto left = chain->targetTime - chain->onLineTime;
    const std::string text = time->GetText();
    EXPECT_TRUE(text == HomeRules::Countdown(left) || text == HomeRules::Countdown(left + 1)) << text;
    EXPECT_TRUE(Shown(home, "Contain/RightBtnNode/OnlineBtn/Image_Lock"));

    while (tasks.OnLineTaskData()->taskState == 0) tasks.AddOnLineTime();
    // The online time was advanced directly on the service with no frame run, so the form has to
    // be told to redraw before its icon is read.
    home.ShowOnLineTask();
    EXPECT_TRUE(Shown(home, "Contain/RightBtnNode/OnlineBtn/Image_Open"));
    // Kept as a number before the claim, which moves the task on to step + 1; the reward must be
    // that of the step being claimed.
    const int step = chain->taskId;
    const std::vector<GoodsData> reward = PropService::Instance().GetRewards(tasks.GetOnLineTaskInfo(step)->Reward());
    ASSERT_FALSE(reward.empty());
    const int before = PropService::Instance().GetCount(reward.front().gid);
    ASSERT_TRUE(HomeTestWorld::Press(home, "Contain/RightBtnNode/OnlineBtn"));
    ASSERT_TRUE(HomeTestWorld::Press(home, "Contain/RightBtnNode/OnlineBtn"));  // a double tap claims once
    // No frame has run since the presses, so the payment comes from the claim and not from the
    // reward form, which opens later and is told that its caller has paid. A second claim would
    // show as twice the amount.
    EXPECT_EQ(PropService::Instance().GetCount(reward.front().gid), before + reward.front().nums) << "granted with the claim";
    world.Settle();
    const auto* shown = dynamic_cast<RewardForm*>(world.Form(UIFormId::RewardForm));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Data().mGrant, RewardGrant::ByCaller);
    ASSERT_EQ(shown->Data().mGoodsList.size(), 1u);
    EXPECT_EQ(shown->Data().mGoodsList.front().gid, reward.front().gid);
    EXPECT_EQ(tasks.OnLineTaskData()->taskId, step + 1);
    EXPECT_EQ(tasks.OnLineTaskData()->taskState, 0);
}

TEST(HomeFormTest, EachBadgeShowsOnlyItsOwnButtonsDot) {
    HomeTestWorld world;
    const HomeForm& home = *world.Home();
    const char* const task = "Contain/LeftBtnNode/TaskBtn/RedDot";
    const char* const rank = "Contain/LeftBtnNode/RankingBtn/RedDot";
    RedDotDao& badges = RedDotDao::Instance();
    // The ranking dot's state at the start is recorded instead of assumed; what matters is that no
    // step changes it.
    const bool rankLit = Shown(home, rank);
    // The steps build on one another. Setting 1008 to 0 while 1005 still holds 3 must leave the
    // task dot lit; only 1005's own 0 puts it out.
    const struct {
        int badge, count;
        bool taskDot;
    } steps[] = {{1005, 3, true}, {1008, 0, true}, {1005, 0, false}, {1005, 2, true}, {1005, 0, false}};
    for (const auto& s : steps) {
        badges.RefreshReddotNum(s.badge, s.count);
        world.Frames(2);
        EXPECT_EQ(Shown(home, task), s.taskDot) << s.badge << " = " << s.count;
        EXPECT_EQ(Shown(home, rank), rankLit) << "another badge's dot is left alone";
    }
}

TEST(HomeFormTest, FlyingCoinsNeedAnOpenHomeScreenAndReuseTheirInstances) {
    HomeTestWorld world;
    world.WaitUntilLive();
    appfw::EntityComponent& entities = *GameEntryBase::Entity;
    const engine::Vector3 target = world.Home()->transform().Find("Contain/GoldNode/Icon")->Position();
    const auto burst = [&] {
        for (int i = 0; i < 3; ++i)
            EntityExtension::ShowUIGoldEntity(entities, UIGoldEffectEntityData::Create(8001, {}, target, 0, true));
        // Shown once the template has loaded (the first time) and their first frame has run.
        world.World().RunUntil([&] { return entities.GetAllLoadingEntityIds().empty(); });
        world.Frames(1);
    };
    burst();
    std::vector<UIGoldEffectEntity*> first = FlyingCoins();
    ASSERT_EQ(first.size(), 3u);
    // Gives the coins 180 frames to arrive, be hidden and become free for the next burst.
    world.Seconds(3.0f);
    EXPECT_TRUE(FlyingCoins().empty()) << "arrived and hidden";
    burst();
    std::vector<UIGoldEffectEntity*> second = FlyingCoins();
    // The pool may hand its instances out in another order, so both lists are sorted and compared
    // as sets of addresses. The pointers in the first list are compared, not followed.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, first) << "the pooled instances fly again";
    world.Seconds(3.0f);

    // The target was copied as a position before this close, so the last burst can still be aimed
    // at it without the screen.
    UIExtension::CloseUIForm(world.UI(), UIFormId::HomeForm);
    burst();
    EXPECT_TRUE(FlyingCoins().empty()) << "no home screen: hidden at once";
}

}  // namespace
}  // namespace qk::main
