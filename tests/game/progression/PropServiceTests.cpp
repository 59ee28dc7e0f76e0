// The goods counts: starting goods, a corrupt save kept aside, the rules of each goods on a change, the
// queued goods notice, spending, reward cells and the lookups of rows, coin icons and props.
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKEventArgs.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/DataTableExtension.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/progression/PropService.h"
#include "game/sdk/SDKManager.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/json/Json.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

using Pair = std::pair<int, int>;

// These tests cover the goods counts from load to save. The fixture loads this two-row table
// through a fake reader, installs recording callbacks as the service's effects and subscribes to
// the goods event. A test sets counts with Hold, changes them, and compares the count in memory,
// the saved JSON and the recorded calls. Sounds, skins, statistics and milestones are recorded
// during the call itself, whereas notices wait in the event queue until Dispatch runs.
constexpr const char* kGoodsTable =
    "#\tId\tDesc\tType\tName\tIcon\tLanguageId\n"
    "#\tint\tcomment\tint\tstring\tstring\tint\n"
    "\t11001\tCoins\t1\tCoins\tCommon/ui_Common_gold_1\t7001\n"
    "\t11014\tEvent currency\t1\tCandy\tEvent/ui_Event_candy\t7014\n";

class PropServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::Init();
        GameEntryBase::Event = &m_Events;
        GameEntryBase::Setting = &m_Settings;
        GameEntryBase::DataTable = &m_Tables;
        // The reader ignores the path and answers at once with the same text, so the table is
        // loaded without touching a file.
        m_Tables.SetAssetReader(
            [](const std::string&, appfw::AssetReadCallback done) { done({true, kGoodsTable, {}}); });
        DataTableExtension::LoadDataTable(m_Tables, "GoodsInfo", "GoodsInfo.txt", nullptr);
        // The queue is run once after the load, so that nothing it queued is left for a test's own
        // Dispatch.
        m_Events.Update();
        m_Events.Subscribe(Constant::Notification::EventId_Goods,
                           [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                               // A cast to a reference throws on a wrong type, as any_cast does,
                               // so an event with another payload fails the test instead of being
                               // recorded.
                               const auto& notice = dynamic_cast<const QKEventArgs&>(e);
                               EXPECT_TRUE(notice.EventType.empty());
                               m_Notices.push_back(std::any_cast<int>(notice.UserData));
                           });
        // The effects are given by position: sound, skin, statistics, milestone. The first two
        // both take a single int, so swapping them would still compile.
        m_Service.SetEffects({
            [this](int soundId) { m_Sounds.push_back(soundId); },
            [this](int skinId) { m_Skins.push_back(skinId); },
            [this](int dataType, int value) { m_Statistics.emplace_back(dataType, value); },
            [this](int coins, int gained) { m_Milestones.emplace_back(coins, gained); },
        });
        // Init comes last so that the settings and effects are already in place. The settings are
        // empty at this point, so every test begins with the starting goods.
        m_Service.Init();
    }
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    // Holds exactly these counts, with nothing recorded yet.
    void Hold(std::initializer_list<Pair> counts) {
        // The text "{}" counts as a save without goods. A missing key or an empty text would bring
        // in the starting goods instead.
        m_Settings.SetString("GoodsData", "{}");
        m_Service.Init();
        // ResetProp is used because it applies no cap and sends no notice, so a case can start
        // from any count.
        for (const auto& [id, count] : counts) m_Service.ResetProp(id, count);
        Dispatch();
        // Only the sounds and statistics are cleared here. A test that compares notices or
        // milestones case by case clears those lists itself.
        m_Sounds.clear();
        m_Statistics.clear();
    }
    void Dispatch() { m_Events.Update(); }
    // The member of the saved "GoodsData" text, or nothing.
    std::optional<int> Saved(int id) const {
        const appfw::JsonParseResult parsed = appfw::ParseJson(m_Settings.GetString("GoodsData"));
        const std::string key = std::to_string(id);
        // Nothing is returned both for unreadable text and for a goods without a member, so a
        // missing entry is never confused with a saved 0.
        if (!parsed.ok || !parsed.value.contains(key)) return std::nullopt;
        return parsed.value[key].get<int>();
    }

    appfw::EventComponent m_Events;
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    appfw::DataTableComponent m_Tables{m_Events};
    test::LogRecorder m_Log;
    PropService m_Service;
    std::vector<int> m_Notices, m_Sounds, m_Skins;
    std::vector<Pair> m_Statistics, m_Milestones;
};

TEST_F(PropServiceTest, AMissingOrEmptySaveStartsWithTheStartingGoodsAndSavesThem) {
    // The first pass has no key at all, the second has the key with an empty text. Both must end
    // in the same saved starting goods.
    for (const bool emptyText : {false, true}) {
        m_Settings.RemoveAllSettings();
        if (emptyText) m_Settings.SetString("GoodsData", "");
        m_Service.Init();
        EXPECT_EQ(m_Settings.GetString("GoodsData"), R"({"11001":300,"11002":1,"11003":1,"11004":1})");
        EXPECT_EQ(m_Service.GetCount(11001), 300);
    }
}

TEST_F(PropServiceTest, ASavedTextIsReadAsItIsButNeverBelowZero) {
    // One member is negative, one ordinary and one zero, while 11004 is left out. The negative is
    // raised to 0 with a warning, and the omitted goods stays without an entry.
    m_Settings.SetString("GoodsData", R"({"11014":-3,"11001":50,"11002":0})");
    m_Service.Init();
    EXPECT_EQ(m_Service.GetCount(11001), 50);
    EXPECT_EQ(m_Service.GetCount(11014), 0);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "'GoodsData' field '11014' held -3"));
    EXPECT_EQ(m_Service.GetCount(11004), 0);  // no starting goods mixed in
    // IsEnough needs an entry before it compares numbers. Goods 11002 is held at 0, so asking for
    // 0 succeeds; 11004 has no entry, so even 0 is refused.
    EXPECT_TRUE(m_Service.IsEnough(11002, 0));
    EXPECT_FALSE(m_Service.IsEnough(11004, 0));  // never counted
}

TEST_F(PropServiceTest, ACorruptSaveIsKeptAsideLoggedAndReplacedByTheStartingGoods) {
    // This text is valid JSON with a member of the wrong type. The record is replaced as a whole,
    // with the original text kept under the ".corrupt" key.
    const std::string bad = R"({"11001":"lots"})";
    m_Settings.SetString("GoodsData", bad);
    m_Service.Init();
    EXPECT_EQ(m_Settings.GetString("GoodsData.corrupt"), bad);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "'GoodsData'"));
    EXPECT_EQ(m_Service.GetCount(11001), 300);
    EXPECT_EQ(Saved(11001), 300);
}

TEST_F(PropServiceTest, AddPropAppliesTheGoodsRulesThenAnnouncesAndSaves) {
    struct Case {
        const char* what;
        int id, held, num, expected;
    };
    // Each goods has its own limits. Wheel spins at 1 plus 5 are held to 1, and coins at 300 minus
    // 500 stop at 0. The event currency may go below zero, so 2 minus 5 is kept and saved as -3,
    // although the next load would read that as 0. The last case adds INT_MAX to 1 and must stop
    // at INT_MAX.
    const Case cases[] = {
        {"wheel spins capped at 1", 11003, 1, 5, 1},
        {"wheel spins floored", 11003, 0, -1, 0},
        {"slots tickets floored", 11002, 1, -3, 0},
        {"coins floored", 11001, 300, -500, 0},
        {"coins unchanged by 0", 11001, 300, 0, 300},
        {"event currency unfloored", 11014, 2, -5, -3},
        {"revive tickets uncapped", 11004, 1, 4, 5},
        {"saturates instead of wrapping", 11014, 1, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        Hold({{c.id, c.held}});
        // Hold leaves the notice list alone, so the previous case's notice is removed before the
        // change.
        m_Notices.clear();
        m_Service.AddProp(c.id, c.num);
        EXPECT_TRUE(m_Notices.empty()) << c.what << ": the notice is queued";
        Dispatch();
        EXPECT_EQ(m_Service.GetCount(c.id), c.expected) << c.what;
        EXPECT_EQ(Saved(c.id), c.expected) << c.what;
        // There is exactly one notice per change, carrying the goods id, even where the count did
        // not move, as with coins plus 0.
        EXPECT_EQ(m_Notices, std::vector<int>{c.id}) << c.what;
        // The sound depends on the amount asked for, not on the result: adding 5 wheel spins to a
        // full 1 changes nothing but still plays it.
        EXPECT_EQ(m_Sounds, c.num > 0 ? std::vector<int>{203} : std::vector<int>{}) << c.what;
    }
}

TEST_F(PropServiceTest, CoinChangesFeedTheStatisticsAndTheMilestones) {
    struct Case {
        int num;
        std::vector<Pair> statistics, milestones;
    };
    // A gain is reported under data type 2, and a loss or a zero under 3 as a positive amount.
    // Spending 500 of 300 coins reports 500, not the 300 that were there. Only a gain reaches the
    // milestones, with the new total first: 300 + 150 gives 450 and 150.
    const Case cases[] = {
        {-500, {{3, 500}}, {}},  // overspending counts all of it as spent
        {0, {{3, 0}}, {}},
        {150, {{2, 150}}, {{450, 150}}},
    };
    for (const Case& c : cases) {
        Hold({{11001, 300}});
        m_Milestones.clear();
        m_Service.AddProp(11001, c.num);
        EXPECT_EQ(m_Statistics, c.statistics) << c.num;
        EXPECT_EQ(m_Milestones, c.milestones) << c.num;
    }
    // The same kind of gain in another goods reports no statistics, so the reporting belongs to
    // coins alone.
    Hold({{11014, 0}});
    m_Service.AddProp(11014, 10);
    EXPECT_TRUE(m_Statistics.empty());
}

TEST_F(PropServiceTest, TheCapsAreTheTuningValues) {
    SDKManager& sdk = SDKManager::Instance();
    // The SDK manager is shared by the whole process, so its caps are remembered here and put back
    // before the checks. The counts were already limited inside AddProp: 1 + 5 becomes 3 for the
    // wheel and 2 for the slots.
    const int wheelCap = sdk.TurnTableMaxPlayTime, slotsCap = sdk.SlotsMaxPlayTime;
    sdk.TurnTableMaxPlayTime = 3;
    sdk.SlotsMaxPlayTime = 2;
    Hold({{11003, 1}, {11002, 1}});
    m_Service.AddProp(11003, 5);
    m_Service.AddProp(11002, 5);
    sdk.TurnTableMaxPlayTime = wheelCap;
    sdk.SlotsMaxPlayTime = slotsCap;
    EXPECT_EQ(m_Service.GetCount(11003), 3);
    EXPECT_EQ(m_Service.GetCount(11002), 2);
}

TEST_F(PropServiceTest, TheStarterTaskGoodsGrantsItsSkin) {
    m_Service.AddProp(12006, 1);
    EXPECT_EQ(m_Service.GetCount(12006), 1);
    // The skin is granted during AddProp, so no Dispatch is needed before this check.
    EXPECT_EQ(m_Skins, std::vector<int>{22});  // the default starter-task skin
}

TEST_F(PropServiceTest, ResetPropSetsAndSavesWithoutRulesOrNotice) {
    m_Service.ResetProp(11002, 7);  // above the cap: no rule applies
    m_Service.ResetProp(11006, 1);  // creates the entry
    // The queue is run before looking at the notices; without that, an empty list would prove
    // nothing.
    Dispatch();
    EXPECT_EQ(m_Service.GetCount(11002), 7);
    EXPECT_EQ(Saved(11002), 7);
    EXPECT_EQ(Saved(11006), 1);
    EXPECT_TRUE(m_Notices.empty());
    EXPECT_TRUE(m_Sounds.empty());
}

TEST_F(PropServiceTest, UsePropSpendsOnlyWhatIsHeld) {
    struct Case {
        const char* what;
        bool hasEntry;
        int held, use;
        bool spent;
        int after;
    };
    // The second row asks for nothing and is still refused, because spending needs an entry first.
    // The last row shows that the whole holding may be spent, leaving 0.
    const Case cases[] = {
        {"no entry", false, 0, 1, false, 0},
        {"no entry, nothing asked", false, 0, 0, false, 0},
        {"too few", true, 1, 2, false, 1},
        {"exactly enough", true, 2, 2, true, 0},
    };
    for (const Case& c : cases) {
        if (c.hasEntry) Hold({{11004, c.held}});
        else Hold({});
        // The text is taken after Hold, so a refused use must leave the save identical character
        // by character.
        const std::string before = m_Settings.GetString("GoodsData");
        m_Notices.clear();
        EXPECT_EQ(m_Service.UseProp(11004, c.use), c.spent) << c.what;
        Dispatch();
        EXPECT_EQ(m_Service.GetCount(11004), c.after) << c.what;
        if (!c.spent) {
            EXPECT_EQ(m_Settings.GetString("GoodsData"), before) << c.what;
            EXPECT_TRUE(m_Notices.empty()) << c.what;
        }
    }
}

TEST_F(PropServiceTest, RewardListsAndCellsAreAddedInOrder) {
    // Starting from no goods makes the totals plain sums: 11001 ends at 100 + 50 = 150 and 11014
    // at 4 - 1 = 3.
    Hold({});
    m_Service.AddProp(std::vector<GoodsData>{{11014, 4}, {11001, 100}});
    m_Service.AddProp(R"([{""gid"":11001,""nums"":50},{""gid"":11004,""nums"":1}])");
    m_Service.AddProp(GoodsData(11014, -1));
    Dispatch();
    // Each list element gives its own notice in list order, so 11001 appears twice instead of
    // being merged.
    EXPECT_EQ(m_Notices, (std::vector<int>{11014, 11001, 11001, 11004, 11014}));
    EXPECT_EQ(m_Service.GetCount(11001), 150);
    EXPECT_EQ(m_Service.GetCount(11014), 3);
    EXPECT_EQ(m_Service.GetCount(11004), 1);
}

TEST_F(PropServiceTest, DoubledQuotesReadAsSingleOnes) {
    const std::vector<GoodsData> doubled = m_Service.GetRewards(R"([{""gid"":11003,""nums"":2}])");
    const std::vector<GoodsData> single = m_Service.GetRewards(R"([{"gid":11003,"nums":2}])");
    // The sizes are asserted first because the lines below index the first element.
    ASSERT_EQ(doubled.size(), 1u);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(doubled[0].gid, single[0].gid);
    EXPECT_EQ(doubled[0].nums, 2);
    EXPECT_TRUE(m_Service.GetRewards("[]").empty());
}

// The reward pop-ups reach the same rows through the goods item.
TEST_F(PropServiceTest, GoodsRowsAreFoundByIdFromTheServiceAndFromAGoodsItem) {
    const QKGoodsInfo* coins = m_Service.GetGoodsInfo(11001);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Icon(), "Common/ui_Common_gold_1");
    // Both lookups must return the same row object, which is why the pointers are compared and not
    // the contents.
    EXPECT_EQ(GoodsData(11001, 5).GoodsInfo(), coins);
    EXPECT_EQ(m_Service.GetGoodsInfo(11009), nullptr);
    EXPECT_EQ(GoodsData(11009, 1).GoodsInfo(), nullptr);
    // Without a table component both lookups return null instead of following a null pointer.
    GameEntryBase::DataTable = nullptr;
    EXPECT_EQ(m_Service.GetGoodsInfo(11001), nullptr);
    EXPECT_EQ(GoodsData(11001, 5).GoodsInfo(), nullptr);
}

// These lookups are static functions that need no service, table or settings, so the test does
// without the fixture.
TEST(PropServiceLookups, CoinPilesAndProps) {
    // The counts sit on both sides of each step: 999 still gives pile 4 and 1000 gives pile 5,
    // while 1999 stays there and 2000 moves to pile 6.
    const std::pair<int, const char*> piles[] = {
        {0, "Common/ui_Common_gold_4"},    {999, "Common/ui_Common_gold_4"},  {1000, "Common/ui_Common_gold_5"},
        {1999, "Common/ui_Common_gold_5"}, {2000, "Common/ui_Common_gold_6"},
    };
    for (const auto& [num, path] : piles) EXPECT_EQ(PropService::GetGoldPath(num), path) << num;

    struct Prop {
        int type, id, expected;
    };
    // The result depends on type and id together. Id 13001 gives 101 under type 3 but 0 under type
    // 2, and 0 stands for no match.
    const Prop props[] = {{3, 13001, 101}, {3, 12001, 0}, {2, 12001, 11}, {2, 12002, 23},
                          {2, 13001, 0},   {1, 12001, 0}, {4, 13001, 0}};
    for (const Prop& p : props) EXPECT_EQ(PropService::GetPropId(p.type, p.id), p.expected) << p.type << "/" << p.id;
}

}  // namespace
}  // namespace qk::main
