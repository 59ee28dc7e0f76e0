// What the battle asks of the player service: food ids by mode and event, the map's ground sprite,
// the once-per-battle tips, significant digits, the body sprites and the showcase camera.
#include <gtest/gtest.h>

#include <set>

#include "framework/core/AssetUtility.h"
#include "game/data/ConstantNotification.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/data/tables/QKFoodInfo.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "tests/game/data/ShippedTables.h"
#include "tests/game/progression/PlayerServiceTestSupport.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace qk::main {
namespace {

using testing::PlayerServiceTest;

// The ids of many draws.
std::set<int> DrawFoodIds(PlayerService& player, GameMode mode, int activityId) {
    // A set keeps the ids sorted and free of duplicates, so its first and last elements are the
    // lowest and highest id drawn. The count of 300 is there to reach both ends of a range: with
    // even odds over the 19 ids from 87 to 105, one given id is missed with a chance of
    // (18/19)^300, about 1 in 11 million.
    std::set<int> ids;
    for (int draw = 0; draw < 300; ++draw) ids.insert(player.GetFoodId(mode, activityId));
    return ids;
}

// The small food table has no rows for ids 77 to 124, so an event's draw has to work from the id
// range alone. Ids 2 and 3 are the table's two rows of type 2, the set a new player starts with,
// and they show that a case fell back to the player's own set.
TEST_F(PlayerServiceTest, EventFoodsComeFromTheEventsRangeAndOtherwiseFromThePlayersSet) {
    m_Player.InitData();
    const struct {
        const char* name;
        GameMode mode;
        int activityId;
        int first, last;  // every id drawn lies in [first, last]; both ends are drawn
    } cases[] = {
        {"event 110", GameMode::ActivityMode, 110, 77, 86},
        {"event 111", GameMode::ActivityMode, 111, 87, 105},
        {"event 112", GameMode::ActivityMode, 112, 106, 124},
        {"unknown event", GameMode::ActivityMode, 113, 2, 3},
        {"no event", GameMode::ActivityMode, 0, 2, 3},
        {"event outside the event mode", GameMode::Endless, 111, 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::set<int> ids = DrawFoodIds(m_Player, c.mode, c.activityId);
        // Checking the two ends is enough to bound the ids between them, because the set is
        // sorted. It is never empty here, since the draws insert at least one id, so begin and
        // rbegin can be dereferenced.
        EXPECT_EQ(*ids.begin(), c.first);
        EXPECT_EQ(*ids.rbegin(), c.last);
    }
}

TEST_F(PlayerServiceTest, AChangedFoodSetTakesEffectAtTheNextDraw) {
    m_Player.InitData();
    EXPECT_EQ(m_Player.CurrFood().size(), 2u);
    m_Player.SetFoodType(FoodType::Christmas);
    // Set 4 has a single row, id 4, so 300 draws can give nothing else. A 2 or a 3 among them
    // would mean that the draw still used the list built for the old set.
    EXPECT_EQ(DrawFoodIds(m_Player, GameMode::Endless, 0), std::set<int>{4});
    EXPECT_EQ(StoredUser().mFoodType, 4);
    EXPECT_TRUE(m_Player.GetFoodToggleByIndex(4));
    EXPECT_FALSE(m_Player.GetFoodToggleByIndex(2));

    // The lookup goes by row id and not by the chosen set: row 3 belongs to set 2 while set 4 is
    // chosen. The assertion ends the test before the pointer is used if the row is not found.
    ASSERT_NE(m_Player.GetFoodInfo(3), nullptr);
    EXPECT_EQ(m_Player.GetFoodInfo(3)->AssetName(), "Fruit_B");
    EXPECT_EQ(m_Player.GetFoodInfo(99), nullptr);
}

TEST_F(PlayerServiceTest, AFoodSetWithoutRowsGivesNoFoodAndOneError) {
    m_Player.InitData();
    m_Player.SetFoodType(FoodType::Summer);
    // Drops what was logged up to here, so that the count below covers the two draws alone.
    m_Log.Clear();
    // Id 0 is the answer for "no food"; the rows of the test table start at 1. The second call
    // checks that the error is not repeated with each draw.
    EXPECT_EQ(m_Player.GetFoodId(GameMode::Endless, 0), 0);
    EXPECT_EQ(m_Player.GetFoodId(GameMode::Endless, 0), 0);
    EXPECT_EQ(m_Log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "food type 6"));
}

TEST_F(PlayerServiceTest, TheRunningEventFixesTheEventModesMap) {
    m_Player.InitData();
    // Map 5 is the player's own choice, so a case that expects 5 is one where the event does not
    // decide: event 104 has no map of its own, and event 103 counts for nothing in Survival.
    m_Player.userData.mMapID = 5;
    const struct {
        GameMode mode;
        int activityId;
        int mapId;
    } cases[] = {
        {GameMode::ActivityMode, 101, 2},  {GameMode::ActivityMode, 103, 11}, {GameMode::ActivityMode, 110, 12},
        {GameMode::ActivityMode, 111, 13}, {GameMode::ActivityMode, 112, 14}, {GameMode::ActivityMode, 104, 5},
        {GameMode::Survival, 103, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_Player.GetBattleMapId(c.mode, c.activityId), c.mapId)
            << "mode " << static_cast<int>(c.mode) << " event " << c.activityId;
    }
    EXPECT_EQ(m_Player.GetMapName(11), "tile_11");
    EXPECT_EQ(m_Player.GetMapName(99), "tile_1") << "the first row for an unknown map";
    // Without an id the name follows the current mode, which SetUp has put to Endless, so the
    // chosen map 5 gives tile_5.
    EXPECT_EQ(m_Player.GetMapName(), "tile_5") << "the chosen map outside an event";
    // Unlike GetMapName, which falls back to the first row, this lookup reports an unknown id as
    // null, so callers have to check it.
    EXPECT_EQ(m_Player.GetMapInfo(99), nullptr);
}

TEST_F(PlayerServiceTest, SetMapIdAnnouncesTheChangeAndSaves) {
    m_Player.InitData();
    int changes = 0;
    m_Events.Subscribe(MapChangeEventArgs::EventId, [&](appfw::EventSender sender, const appfw::GameEventArgs&) {
        EXPECT_EQ(sender, &m_Player);
        ++changes;
    });
    m_Player.SetMapID(11);
    // Events wait in a queue until Update hands them to the subscribers, so the count is read only
    // after this call.
    m_Events.Update();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(StoredUser().mMapID, 11);
}

TEST_F(PlayerServiceTest, TipsShowOncePerBattleAndPlacesAreTrackedForOneThreeFiveAndTen) {
    std::vector<int> tips;
    m_Events.Subscribe(Constant::Notification::EventId_Battle, [&](appfw::EventSender, const appfw::GameEventArgs& e) {
        const auto& notice = static_cast<const QKEventArgs&>(e);
        // The type is tested before the payload is read, because any_cast<int> throws when the
        // notice carries something other than an int.
        if (notice.EventType == Constant::Notification::ShowAchievementTip) {
            tips.push_back(std::any_cast<int>(notice.UserData));
        }
    });
    // InitRankgData opens a battle and clears the shown marks. Each round asks for both tips twice
    // and gets 2121 and 2123 once, so two rounds give four entries; without the reset the second
    // round would add none.
    for (int battle = 0; battle < 2; ++battle) {
        m_Player.InitRankgData();
        m_Player.ShowFirstKill();
        m_Player.ShowFirstKill();
        m_Player.ShowPlayerTopTen();
        m_Player.ShowPlayerTopTen();
        m_Events.Update();
    }
    EXPECT_EQ(tips, (std::vector<int>{2121, 2123, 2121, 2123}));

    for (const int grade : {1, 3, 5, 10}) {
        EXPECT_FALSE(m_Player.GetAnimState(grade));
        m_Player.ChangeState(grade, true);
        EXPECT_TRUE(m_Player.GetAnimState(grade));
    }
    // Clearing an untracked place has no effect, and such a place reads as already shown. Place 2
    // is therefore true although it was just set to false.
    m_Player.ChangeState(2, false);
    EXPECT_TRUE(m_Player.GetAnimState(2)) << "only 1, 3, 5 and 10 are tracked";
    m_Player.InitRankgData();
    EXPECT_FALSE(m_Player.GetAnimState(10));
}

// The number is rounded to a unit that leaves the given count of digits. For 123556 and 3 the unit
// is 1000, and 123.556 becomes 124, so 124000; for 125000 and 2 the half in 12.5 goes up to 13,
// and the negative number mirrors it. 999 with 2 digits carries over to 1000. A length of 0, or
// one beyond the number's digits, returns the number as it is, and so does 2147483647, whose
// rounded value 2150000000 does not fit an int.
TEST(PlayerServiceNumbers, SignificantNumberRoundsHalfAwayFromZero) {
    const struct {
        int number, length, result;
    } cases[] = {
        {123456, 3, 123000}, {123556, 3, 124000}, {125000, 2, 130000}, {-125000, 2, -130000}, {999, 2, 1000},
        {42, 5, 42},         {42, 0, 42},         {0, 1, 0},           {2147483647, 3, 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerService::SignificantNumber(c.number, c.length), c.result) << c.number << " G" << c.length;
    }
}

// The body atlas from the build's assets through a real asset system and resource component.
TEST_F(PlayerServiceTest, BodySpritesComeFromTheAtlasOnceItHasLoaded) {
    LoadTable("ParamInfo", "#\tId\tDesc\tValue\n#\tint\tcomment\tstring\n\t1001\t\tSnake_Body\n");
    // Colour 1 names a sprite the atlas has and colour 2 one it lacks, while colour 3 has no row,
    // which gives the two ways a lookup can miss.
    LoadTable("SnakeBodyColorInfo", "#\tId\tDesc\tAsssetName\n#\tint\tcomment\tstring\n\t1\t\tBody_01\n\t2\t\tNone\n");
    // The queue and the renderer are declared before the asset system and the resource component
    // that refer to them, so they are destroyed after them.
    engine::MainThreadQueue queue;
    engine::NullRenderBackend renderer;
    engine::AssetSystem assets(std::make_unique<engine::AssetFolder>(testing::AssetRoot()), &renderer, queue);
    appfw::ResourceComponent resources(assets, queue);
    GameEntryBase::Resource = &resources;

    m_Player.LoadBodySprite();
    EXPECT_EQ(m_Player.GetBodySprite(1), nullptr) << "not before the atlas has arrived";
    // The load finishes through the queue, so the test has to pump it. Drain then runs whatever is
    // still waiting there, so that no callback of the load is left over when the sprites are asked
    // for.
    ASSERT_TRUE(engine::test::PumpUntil(queue, [&] { return assets.LoadingCount() == 0; }));
    queue.Drain();

    const engine::Sprite* sprite = m_Player.GetBodySprite(1);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "Body_01");
    EXPECT_EQ(m_Player.GetBodySprite(1), sprite) << "kept once found";
    EXPECT_EQ(m_Player.GetBodySprite(2), nullptr) << "a colour whose sprite the atlas lacks";
    EXPECT_EQ(m_Player.GetBodySprite(3), nullptr) << "a colour without a row";
    // Neither kind of miss is logged as an error, nor was the early request before the atlas
    // arrived.
    EXPECT_EQ(m_Log.Count(engine::LogType::Error), 0);
}

TEST_F(PlayerServiceTest, TheShowcaseCameraIsFoundParkedAndHidden) {
    m_Player.InitModelCamera();
    EXPECT_EQ(m_Player.ModelCamera(), nullptr) << "no frame loop, no scene";

    engine::FrameLoop loop;
    engine::GameObject& holder = loop.ActiveScene().CreateGameObject("Showcase");
    // The camera's object sits below another one, so the search has to go deeper than the scene's
    // top level. The second InitModelCamera also shows that a first call that found nothing does
    // not block a later one.
    engine::GameObject& object = loop.ActiveScene().CreateGameObject("ModelCamera", &holder.transform());
    engine::Camera& camera = object.AddComponent<engine::Camera>();
    m_Player.InitModelCamera();
    ASSERT_EQ(m_Player.ModelCamera(), &camera);
    EXPECT_FALSE(object.ActiveSelf());

    // Undoes the hidden state and moves the object away from the origin, so that HideModelCamera
    // has something to change back.
    object.SetActive(true);
    object.transform().SetPosition({3.0f, 4.0f, 0.0f});
    m_Player.HideModelCamera();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(camera.HasTargetTexture());
    EXPECT_EQ(object.transform().Position().x, 0.0f);
    EXPECT_EQ(object.transform().Position().y, 0.0f);
}

}  // namespace
}  // namespace qk::main
