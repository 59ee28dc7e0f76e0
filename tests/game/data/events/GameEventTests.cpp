// The game's event ids and notification channels as one table (no two alike, none in the framework's
// range), the event classes fired through the event component, and the layer ids.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantLayer.h"
#include "game/data/ConstantNotification.h"
#include "game/data/ProjectLayers.h"
#include "game/data/events/BattleMapEventArgs.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/HomeSnakeEventArgs.h"
#include "game/data/events/LoginEventArgs.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/data/events/ProgressEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/event/FrameworkEventIds.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/render/SortingLayer.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;

// One id with the name a failed check prints, since a bare number would not tell which constant
// clashed.
struct IdCase {
    const char* Name;
    int Id;
};

// A new notification id has to be added here by hand, or the uniqueness test never sees it.
const IdCase kNotificationIds[] = {
    {"EventId_Home", Notice::EventId_Home},
    {"EventId_HomeSnake", Notice::EventId_HomeSnake},
    {"EventId_Slot", Notice::EventId_Slot},
    {"EventId_Goods", Notice::EventId_Goods},
    {"EventId_Battle", Notice::EventId_Battle},
    {"EventId_SevenDayTaskId", Notice::EventId_SevenDayTaskId},
    {"EventId_WardrobeForm", Notice::EventId_WardrobeForm},
    {"EventId_ScoreGainForm", Notice::EventId_ScoreGainForm},
    {"EventId_ShowGoldEffect", Notice::EventId_ShowGoldEffect},
    {"EventId_ActivityForm", Notice::EventId_ActivityForm},
    {"EventId_TestAd", Notice::EventId_TestAd},
    {"EventId_Setting", Notice::EventId_Setting},
    {"EventId_RefreshBuff", Notice::EventId_RefreshBuff},
    {"EventId_MiniMap", Notice::EventId_MiniMap},
    {"EventId_RefreshRedData", Notice::EventId_RefreshRedData},
    {"EventId_Challenge", Notice::EventId_Challenge},
    {"EventId_BattlePass", Notice::EventId_BattlePass},
    {"EventId_Language", Notice::EventId_Language},
};

// The event classes need the same care: only the classes named here are compared with the other
// ids.
const IdCase kEventClassIds[] = {
    {"UpdateResourceEventArgs", UpdateResourceEventArgs::EventId},
    {"InterfaceSettingChangeEventArgs", InterfaceSettingChangeEventArgs::EventId},
    {"MapChangeEventArgs", MapChangeEventArgs::EventId},
    {"MiniMapEventArgs", MiniMapEventArgs::EventId},
    {"SafeAreaShowEventArgs", SafeAreaShowEventArgs::EventId},
    {"SafeAreaReduceEventArgs", SafeAreaReduceEventArgs::EventId},
    {"HomeSnakeLengthUpdateEventArgs", HomeSnakeLengthUpdateEventArgs::EventId},
    {"WardrobeBackEventArgs", WardrobeBackEventArgs::EventId},
    {"CloseMaskEventArgs", CloseMaskEventArgs::EventId},
    {"GetBoxRewardEventArgs", GetBoxRewardEventArgs::EventId},
    {"HomeSnakeTargetUpdateEventArgs", HomeSnakeTargetUpdateEventArgs::EventId},
    {"RankItemScoreChangeEventArgs", RankItemScoreChangeEventArgs::EventId},
    {"TaskEventArgs", TaskEventArgs::EventId},
    {"LoginEventArgs", LoginEventArgs::EventId},
    {"GameStateChangeEventArgs", GameStateChangeEventArgs::EventId},
};

// One set collects all four lists, so an id is compared with the ids of its own list and of the
// lists before it. With no clash the set ends with 18 + 9 + 9 + 15 = 51 ids.
TEST(GameEventIds, EveryIdIsUniqueAndOutsideTheFrameworksRange) {
    std::set<int> seen;
    for (const IdCase& c : kNotificationIds) {
        // The second part of insert's result is false when the number is already in the set, so
        // the failure names the later of the two that clash.
        EXPECT_TRUE(seen.insert(c.Id).second) << c.Name;
        // Only the notification ids are held below one million; the event classes further down are
        // checked for uniqueness alone.
        EXPECT_LT(c.Id, 1'000'000) << c.Name;
    }
    const int frameworkIds[] = {
        appfw::FrameworkEventId::LoadDataTableSuccess, appfw::FrameworkEventId::LoadDataTableFailure,
        appfw::FrameworkEventId::LoadDictionarySuccess, appfw::FrameworkEventId::LoadDictionaryFailure,
        appfw::FrameworkEventId::WebRequestStart,      appfw::FrameworkEventId::WebRequestSuccess,
        appfw::FrameworkEventId::WebRequestFailure,    appfw::FrameworkEventId::PlaySoundSuccess,
        appfw::FrameworkEventId::PlaySoundFailure,
    };
    for (const int id : frameworkIds) EXPECT_TRUE(seen.insert(id).second) << id;
    // Plain numbers that no id in the tables may take. They go in before the event classes, so a
    // class given id 1000 fails under its own name, while a notification with id 1000 fails here
    // and prints 1000.
    const int olderDeclared[] = {1000, 1001, 1002, 1003, 2002, 4000, 4001, 5000, 5001};
    for (const int id : olderDeclared) EXPECT_TRUE(seen.insert(id).second) << id;
    for (const IdCase& c : kEventClassIds) EXPECT_TRUE(seen.insert(c.Id).second) << c.Name;
}

class GameEventFireTest : public ::testing::Test {
protected:
    // Notifications are pushed without naming an event component, so the process-wide pointer has
    // to lead to this fixture's one before a test starts.
    void SetUp() override { GameEntryBase::Event = &m_Events; }
    void TearDown() override { GameEntryBase::ResetProcessState(); }
    appfw::EventComponent m_Events;
};

TEST_F(GameEventFireTest, AQueuedEventReachesItsHandlersAtTheNextUpdateAndGoesBackToThePool) {
    std::vector<UpdateResourceEventType> heard;
    // The handler holds heard by reference and stays subscribed, so this event must not be
    // delivered after the test body has ended.
    m_Events.Subscribe(UpdateResourceEventArgs::EventId, [&heard](appfw::EventSender, const appfw::GameEventArgs& e) {
        // The cast is right because the handler is subscribed under the id of this one class.
        heard.push_back(static_cast<const UpdateResourceEventArgs&>(e).EventType);
    });
    // The pointer is kept only to ask the pool about it after delivery.
    UpdateResourceEventArgs* fired = UpdateResourceEventArgs::Create(UpdateResourceEventType::LoadResourceFinish);
    m_Events.Fire(this, fired);
    m_Events.Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
    // Fire only queues; nothing is heard until Update, which then delivers in the order of firing.
    EXPECT_TRUE(heard.empty());
    m_Events.Update();
    EXPECT_EQ(heard, (std::vector{UpdateResourceEventType::LoadResourceFinish, UpdateResourceEventType::CloseLoading}));
    // The component has given the record back by now, so only its address may be used here, not
    // its fields.
    EXPECT_FALSE(appfw::ReferencePool::IsInUse(fired));

    // A reused record starts from the fields its Create sets.
    TaskEventArgs* task = TaskEventArgs::Create(TaskType::Food, 3);
    EXPECT_EQ(task->TaskType, TaskType::Food);
    EXPECT_EQ(task->Count, 3);
    EXPECT_EQ(task->Id(), GameEventId::Task);
    // This record was never fired, so no component will release it and the test has to do so
    // itself.
    appfw::ReferencePool::Release(task);
}

TEST_F(GameEventFireTest, GoodsNoticesWithoutAKeyReachEveryListenerAndPushNowRunsInsideTheCall) {
    // The handlers below capture nothing, so they can reach the counters only because these are
    // static.
    static int goodsHeard = 0;
    static int removeBuffHeard = 0;
    // Static values outlive the test body, so without this a repeated run in the same process
    // would start from the old counts.
    goodsHeard = removeBuffHeard = 0;
    QKNotification::AddNotification(Notice::EventId_Goods, [](appfw::EventSender, const QKEventArgs& e) {
        if (e.EventType.empty()) ++goodsHeard;
    });
    QKNotification::AddNotification(Notice::EventId_Goods, [](appfw::EventSender, const QKEventArgs& e) {
        // The key is tested first, and any_cast throws when the data is not an int, so a goods
        // notice with a key never gets as far as the cast.
        if (e.EventType.empty() && std::any_cast<int>(e.UserData) == 11001) ++goodsHeard;
    });
    QKNotification::AddNotification(Notice::EventId_RefreshBuff, [](appfw::EventSender, const QKEventArgs& e) {
        if (e.EventType == Notice::RemoveBuff) ++removeBuffHeard;
    });

    QKNotification::Push(this, Notice::EventId_Goods, {}, 11001);
    // Pushed after the goods notice but heard before it: PushNow runs its handlers before
    // returning, while Push waits for the update. That is why the counts are 1 and 0 at this
    // point.
    QKNotification::PushNow(this, Notice::EventId_RefreshBuff, Notice::RemoveBuff);
    EXPECT_EQ(removeBuffHeard, 1);
    EXPECT_EQ(goodsHeard, 0);
    // The same channel under another key. The handler counts only RemoveBuff, so its counter is
    // still 1 after the update.
    QKNotification::Push(this, Notice::EventId_RefreshBuff, Notice::AddBuff);
    m_Events.Update();
    // One push and two listeners, so the count is 2; the second listener also had to find 11001 in
    // the data.
    EXPECT_EQ(goodsHeard, 2);
    EXPECT_EQ(removeBuffHeard, 1);
}

TEST(ProjectLayers, EveryLayerConstantNamesItsOwnLayerAndOnlyTheListedPairsMeet) {
    using Layer = Constant::Layer;
    const Layer::Ids& ids = Layer::LayerIds();
    // All seventeen ids. Each must be zero or more and differ from the others, because two
    // constants on one layer would share its collision rules.
    const int all[] = {ids.DefaultLayerId,  ids.UILayerId,        ids.OrthographicLayerId, ids.HomeSnakeLayerId,
                       ids.LevelLayerId,    ids.HeroBulletLayerId, ids.BorderLayerId,      ids.PlayerLayerId,
                       ids.SnakeHeadLayerId, ids.SnakeBodyLayerId, ids.SnakeTailLayerId,   ids.EnemyLayerId,
                       ids.DieEyeSignLayerId, ids.RoleRendererLayerId, ids.EnemySkillLayerId, ids.FoodLayerId,
                       ids.EffectTopLayerId};
    std::set<int> distinct;
    for (const int id : all) {
        EXPECT_GE(id, 0);
        EXPECT_TRUE(distinct.insert(id).second) << id;
    }
    EXPECT_EQ(ids.DefaultLayerId, 0);
    EXPECT_EQ(ids.UILayerId, 5);
    // The snake's parts put themselves on these numbers.
    EXPECT_EQ(ids.SnakeTailLayerId, ProjectLayers::SnakeTail);
    EXPECT_EQ(ids.FoodLayerId, ProjectLayers::Food);
    // As start-up does: the ids above are read once per process, the sorting names are reset between tests.
    ProjectLayers::NameLayers();
    EXPECT_GE(engine::SortingLayer::NameToID("Food"), 0);
    EXPECT_GE(engine::SortingLayer::NameToID("Prop"), 0);

    // The loop is declared first because the physics is built on it and has to be destroyed before
    // it.
    engine::FrameLoop loop;
    engine::Physics2D physics{loop};
    ProjectLayers::ApplyCollisions();
    // The engine stores which pairs are ignored, so the answer is turned round to read as pairs
    // that collide.
    const auto meets = [](int a, int b) { return !engine::Physics2D::GetIgnoreLayerCollision(a, b); };
    // The rule is set for each pair of layers: food meets props, yet neither meets its own kind.
    EXPECT_TRUE(meets(ProjectLayers::Food, ProjectLayers::Prop));
    EXPECT_FALSE(meets(ProjectLayers::Prop, ProjectLayers::Prop)) << "pickups are never paired among themselves";
    EXPECT_FALSE(meets(ProjectLayers::Food, ProjectLayers::Food));
    // A snake head meets bodies, but bodies do not meet each other.
    EXPECT_TRUE(meets(ids.SnakeHeadLayerId, ids.SnakeBodyLayerId));
    EXPECT_FALSE(meets(ids.SnakeBodyLayerId, ids.SnakeBodyLayerId));
    EXPECT_TRUE(meets(0, 0));
}

}  // namespace
}  // namespace qk::main
