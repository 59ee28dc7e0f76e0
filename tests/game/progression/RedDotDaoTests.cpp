// The badge counts: the badges a start lights, the slots and wheel badges from goods and regain times,
// and a queued badge notice only when a count changes.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKEventArgs.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "framework/core/QKTimeUtils.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/progression/RedDotDao.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

// The tests set goods and regain times, let a RedDotDao work out its badge counts, and collect the
// notices it sends. Notices wait in the event component until its Update runs, so a test reads
// them through Announced, which delivers the queue and empties the list. Counts are read directly
// and need no such step.
constexpr std::int64_t kHourMillis = 3'600'000;

class RedDotDaoTest : public ::testing::Test {
protected:
    // Init runs first, and then Event and Setting are pointed at the fixture's own components,
    // before the goods are set up. Default user data clears what an earlier test left in the
    // player service.
    void SetUp() override {
        GameEntryBase::Init();
        GameEntryBase::Event = &m_Events;
        GameEntryBase::Setting = &m_Settings;
        PlayerService::Instance().userData = GMUserData{};
        PropService::Instance().Init();  // the starting goods: one slots ticket, one wheel spin
        m_Events.Subscribe(Constant::Notification::EventId_RefreshRedData,
                           [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                               // The cast to a reference and the any_cast both throw on a wrong
                               // type, so a notice of another kind fails the test instead of being
                               // skipped.
                               const auto& notice = dynamic_cast<const QKEventArgs&>(e);
                               EXPECT_TRUE(notice.EventType.empty());
                               m_Notices.push_back(std::any_cast<int>(notice.UserData));
                           });
    }
    void TearDown() override { GameEntryBase::ResetProcessState(); }
    // The badge ids announced since the last call.
    std::vector<int> Announced() {
        // Update hands the waiting events to the subscriber. The exchange returns the ids and
        // leaves an empty list, so the next call sees only newer ones.
        m_Events.Update();
        return std::exchange(m_Notices, {});
    }

    test::LogRecorder m_Log;
    appfw::EventComponent m_Events;
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    RedDotDao m_Dao;
    std::vector<int> m_Notices;
};

// The slots and wheel badges come from the starting goods, one ticket and one spin.
TEST_F(RedDotDaoTest, ANewPlayerStartsWithTheWardrobeSlotsWheelAndLeagueBadgesLit) {
    m_Dao.Init();
    EXPECT_EQ(Announced(), (std::vector<int>{1001, 1002, 1004, 1007}));
    for (const int lit : {1001, 1002, 1004, 1007}) EXPECT_EQ(m_Dao.GetRedDotNum(lit), 1) << lit;
    for (const int dark : {1005, 1006, 1008, 1009, 1010}) EXPECT_EQ(m_Dao.GetRedDotNum(dark), 0) << dark;
}

TEST_F(RedDotDaoTest, SlotsAndWheelBadgesLightWithGoodsOrOnceTheRegainTimeIsReached) {
    // Pointers to members let the same cases run against both badges, which differ only in their
    // goods, regain time and refresh method.
    struct Badge {
        int badgeId, goodsId;
        std::int64_t GMUserData::*regainTime;
        void (RedDotDao::*refresh)();
    };
    const Badge badges[] = {
        {1002, 11002, &GMUserData::slotsRegainTime, &RedDotDao::RefreshSlotsRedNum},
        {1004, 11003, &GMUserData::mLuckWheelNextAdTime, &RedDotDao::RefreshTurnTableRedNum},
    };
    struct Case {
        const char* what;
        int held;
        std::int64_t regainFromNow;  // ms; 0 with fromEpoch means the time was never set
        bool fromEpoch;
        int expected;
    };
    // No clock is set by hand here, so the times lie an hour ahead of the current time or 1 ms
    // behind it. A time of 0 counts as long past, and goods in hand light the badge even during
    // the cooldown.
    const Case cases[] = {
        {"held during the cooldown", 1, kHourMillis, false, 1},
        {"none held during the cooldown", 0, kHourMillis, false, 0},
        {"none held, cooldown over", 0, -1, false, 1},
        {"none held, time never set", 0, 0, true, 1},
    };
    for (const Badge& b : badges) {
        for (const Case& c : cases) {
            PropService::Instance().ResetProp(b.goodsId, c.held);
            PlayerService::Instance().userData.*b.regainTime =
                c.fromEpoch ? 0 : QKTimeUtils::CurrentTimeMillis() + c.regainFromNow;
            (m_Dao.*b.refresh)();
            EXPECT_EQ(m_Dao.GetRedDotNum(b.badgeId), c.expected) << b.badgeId << ": " << c.what;
        }
    }
}

TEST_F(RedDotDaoTest, ABadgeIsAnnouncedOnlyWhenItsCountChanges) {
    // With no badge set up yet, this read leaves nothing behind, so setting 1008 to 0 afterwards
    // still counts as a new badge. The read of 1010 further down differs: by then a badge exists,
    // and the read itself creates the count.
    EXPECT_EQ(m_Dao.GetRedDotNum(1008), 0);  // before any badge exists
    m_Dao.RefreshReddotNum(1008, 0);
    EXPECT_EQ(Announced(), std::vector<int>{1008}) << "a new badge is announced even at 0";
    m_Dao.RefreshReddotNum(1008, 0);
    EXPECT_TRUE(Announced().empty());
    m_Dao.RefreshReddotNum(1008, 3);
    EXPECT_EQ(Announced(), std::vector<int>{1008});
    EXPECT_EQ(m_Dao.GetRedDotNum(1008), 3);

    // Reading a badge nobody set gives it a count of 0 without a notice; setting 0 then changes nothing.
    EXPECT_EQ(m_Dao.GetRedDotNum(1010), 0);
    m_Dao.RefreshReddotNum(1010, 0);
    EXPECT_TRUE(Announced().empty());
}

// Each refresher gets a different number, so a count that went to the wrong badge would show.
TEST_F(RedDotDaoTest, TheNamedRefreshersSetTheirBadges) {
    m_Dao.RefreshSkinRedNum(2);
    m_Dao.RefreshTaskRedNum(3);
    m_Dao.RefreshOnLineBtnNum(4);
    m_Dao.RefreshActivityBtnNum(5);
    EXPECT_EQ(Announced(), (std::vector<int>{1001, 1005, 1006, 1009}));
    const std::pair<int, int> counts[] = {{1001, 2}, {1005, 3}, {1006, 4}, {1009, 5}};
    for (const auto& [id, num] : counts) EXPECT_EQ(m_Dao.GetRedDotNum(id), num) << id;
}

}  // namespace
}  // namespace qk::main
