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
#include "game/data/events/BattleMapEventArgs.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/HomeSnakeEventArgs.h"
#include "game/data/events/LoginEventArgs.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/data/events/ProgressEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/event/FrameworkEventIds.h"
#include "runtime/engine/scene/LayerMask.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;

struct IdCase {
    const char* Name;
    int Id;
};

struct NotificationCase {
    const char* Name;
    int Declared;
    int Number;  // what the senders and listeners of every subsystem agree on
};

const NotificationCase kNotificationIds[] = {
    {"EventId_Home", Notice::EventId_Home, 6000},
    {"EventId_HomeSnake", Notice::EventId_HomeSnake, 6001},
    {"EventId_Slot", Notice::EventId_Slot, 6002},
    {"EventId_Goods", Notice::EventId_Goods, 6003},
    {"EventId_Battle", Notice::EventId_Battle, 6004},
    {"EventId_SevenDayTaskId", Notice::EventId_SevenDayTaskId, 6005},
    {"EventId_WardrobeForm", Notice::EventId_WardrobeForm, 6006},
    {"EventId_ScoreGainForm", Notice::EventId_ScoreGainForm, 6007},
    {"EventId_ShowGoldEffect", Notice::EventId_ShowGoldEffect, 6008},
    {"EventId_ActivityForm", Notice::EventId_ActivityForm, 6009},
    {"EventId_TestAd", Notice::EventId_TestAd, 6010},
    {"EventId_Setting", Notice::EventId_Setting, 7000},
    {"EventId_RefreshBuff", Notice::EventId_RefreshBuff, 7001},
    {"EventId_MiniMap", Notice::EventId_MiniMap, 7002},
    {"EventId_RefreshRedData", Notice::EventId_RefreshRedData, 8001},
    {"EventId_Challenge", Notice::EventId_Challenge, 9000},
    {"EventId_BattlePass", Notice::EventId_BattlePass, 9001},
    {"EventId_Language", Notice::EventId_Language, 90000},
};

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

TEST(GameEventIds, NotificationChannelsKeepTheirNumbers) {
    for (const NotificationCase& c : kNotificationIds) EXPECT_EQ(c.Declared, c.Number) << c.Name;
}

TEST(GameEventIds, EveryIdIsUniqueAndOutsideTheFrameworksRange) {
    std::set<int> seen;
    for (const NotificationCase& c : kNotificationIds) {
        EXPECT_TRUE(seen.insert(c.Declared).second) << c.Name;
        EXPECT_LT(c.Declared, 1'000'000) << c.Name;
    }
    const int frameworkIds[] = {
        appfw::FrameworkEventId::LoadDataTableSuccess, appfw::FrameworkEventId::LoadDataTableFailure,
        appfw::FrameworkEventId::LoadDictionarySuccess, appfw::FrameworkEventId::LoadDictionaryFailure,
        appfw::FrameworkEventId::WebRequestStart,      appfw::FrameworkEventId::WebRequestSuccess,
        appfw::FrameworkEventId::WebRequestFailure,    appfw::FrameworkEventId::PlaySoundSuccess,
        appfw::FrameworkEventId::PlaySoundFailure,
    };
    for (const int id : frameworkIds) EXPECT_TRUE(seen.insert(id).second) << id;
    const int olderDeclared[] = {1000, 1001, 1002, 1003, 2002, 4000, 4001, 5000, 5001};
    for (const int id : olderDeclared) EXPECT_TRUE(seen.insert(id).second) << id;
    for (const IdCase& c : kEventClassIds) EXPECT_TRUE(seen.insert(c.Id).second) << c.Name;
}

class GameEventFireTest : public ::testing::Test {
protected:
    void SetUp() override { GameEntryBase::Event = &m_Events; }
    void TearDown() override {
        QKNotification::Reset();
        GameEntryBase::Event = nullptr;
    }
    appfw::EventComponent m_Events;
};

TEST_F(GameEventFireTest, AQueuedEventReachesItsHandlersAtTheNextUpdateAndGoesBackToThePool) {
    std::vector<UpdateResourceEventType> heard;
    m_Events.Subscribe(UpdateResourceEventArgs::EventId, [&heard](appfw::EventSender, const appfw::GameEventArgs& e) {
        heard.push_back(static_cast<const UpdateResourceEventArgs&>(e).EventType);
    });
    UpdateResourceEventArgs* fired = UpdateResourceEventArgs::Create(UpdateResourceEventType::LoadResourceFinish);
    m_Events.Fire(this, fired);
    m_Events.Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
    EXPECT_TRUE(heard.empty());
    m_Events.Update();
    EXPECT_EQ(heard, (std::vector{UpdateResourceEventType::LoadResourceFinish, UpdateResourceEventType::CloseLoading}));
    EXPECT_FALSE(appfw::ReferencePool::IsInUse(fired));

    // A reused record starts from the fields its Create sets.
    TaskEventArgs* task = TaskEventArgs::Create(TaskType::Food, 3);
    EXPECT_EQ(task->TaskType, TaskType::Food);
    EXPECT_EQ(task->Count, 3);
    EXPECT_EQ(task->Id(), GameEventId::Task);
    appfw::ReferencePool::Release(task);
}

TEST_F(GameEventFireTest, GoodsNoticesWithoutAKeyReachEveryListenerAndPushNowRunsInsideTheCall) {
    static int goodsHeard = 0;
    static int removeBuffHeard = 0;
    goodsHeard = removeBuffHeard = 0;
    QKNotification::AddNotification(Notice::EventId_Goods, [](appfw::EventSender, const QKEventArgs& e) {
        if (e.EventType.empty()) ++goodsHeard;
    });
    QKNotification::AddNotification(Notice::EventId_Goods, [](appfw::EventSender, const QKEventArgs& e) {
        if (e.EventType.empty() && std::any_cast<int>(e.UserData) == 11001) ++goodsHeard;
    });
    QKNotification::AddNotification(Notice::EventId_RefreshBuff, [](appfw::EventSender, const QKEventArgs& e) {
        if (e.EventType == Notice::RemoveBuff) ++removeBuffHeard;
    });

    QKNotification::Push(this, Notice::EventId_Goods, {}, 11001);
    QKNotification::PushNow(this, Notice::EventId_RefreshBuff, Notice::RemoveBuff);
    EXPECT_EQ(removeBuffHeard, 1);
    EXPECT_EQ(goodsHeard, 0);
    QKNotification::Push(this, Notice::EventId_RefreshBuff, Notice::AddBuff);
    m_Events.Update();
    EXPECT_EQ(goodsHeard, 2);
    EXPECT_EQ(removeBuffHeard, 1);
}

TEST(ConstantLayer, IdsAreTheProjectLayersOfTheirNames) {
    using Layer = Constant::Layer;
    engine::LayerMask::SetLayerName(8, std::string(Layer::OrthographicLayerName));
    engine::LayerMask::SetLayerName(9, std::string(Layer::SnakeHeadLayerName));
    engine::LayerMask::SetLayerName(10, std::string(Layer::FoodLayerName));
    const Layer::Ids& ids = Layer::LayerIds();
    EXPECT_EQ(ids.DefaultLayerId, 0);
    EXPECT_EQ(ids.UILayerId, 5);
    EXPECT_EQ(ids.OrthographicLayerId, 8);
    EXPECT_EQ(ids.SnakeHeadLayerId, 9);
    EXPECT_EQ(ids.FoodLayerId, 10);
    EXPECT_EQ(ids.EffectTopLayerId, -1);
    engine::LayerMask::ResetLayerNames();
}

}  // namespace
}  // namespace qk::main
