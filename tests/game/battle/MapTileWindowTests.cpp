// The tile window and the skill-buff grid through the real entity component: a long seeded walk of the
// window (over the map's edges into negative tiles, with size changes) keeps exactly one tile per slot
// standing on its tile and nothing else shown, the buff count constant and the far list true to which
// buffs have a pickup; a move of one tile moves one column; a revive takes the tiles over; a size
// change while tiles still load leaves no tile behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/BattleTuning.h"
#include "game/battle/MapTileWindow.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "tests/game/battle/MapTestWorld.h"

namespace qk::main {
namespace {

class MapTileWindowTest : public testing::MapWorld {
protected:
    static constexpr float kTile = 1024.0f;

    static engine::Vector2 TileCentre(int x, int y) { return MapService::IndexPosToWorldPos({x, y}); }

    // Every slot once, each tile on the tile of the window offset that owns its slot, and no other
    // tile shown.
    void ExpectWholeWindow(const MapTileWindow& window, engine::Vector2 centre) {
        const MapService& map = MapService::Instance();
        const int slots = map.ShowMapSize.x * map.ShowMapSize.y;
        ASSERT_EQ(static_cast<int>(window.mMapIdDict.size()), slots);
        std::vector<int> windowIds = window.mMapIdDict;
        std::sort(windowIds.begin(), windowIds.end());
        std::vector<int> shownIds;
        for (const MapEntity* tile : Tiles()) shownIds.push_back(tile->EntityId());
        EXPECT_EQ(shownIds, windowIds) << "orphan or missing tiles";
        const engine::Vector2Int middle = MapService::WorldPosToIndexPos(centre);
        for (int k = 0; k < slots; ++k) {
            const engine::Vector2Int tile = map.OffsetIdToOffset(middle, k);
            const int slot = map.IndexPosToMapId(tile);
            const MapEntity* entity = window.GeyMapEntity(slot);
            ASSERT_NE(entity, nullptr) << "slot " << slot;
            EXPECT_EQ(PositionOf(*entity), MapService::IndexPosToWorldPos(tile)) << "slot " << slot;
            EXPECT_EQ(entity->MapId, slot);
        }
    }

    // The grid holds `count` buffs; a buff has a pickup exactly when it is off the far list, and (for an
    // odd window, whose camera test matches the tiles) exactly when its tile is in the window.
    void ExpectBuffsTrue(int count, bool oddWindow) {
        MapService& map = MapService::Instance();
        std::vector<GameBuffData*> buffs;
        map.GameBuffDataList(buffs);
        ASSERT_EQ(static_cast<int>(buffs.size()), count);
        EXPECT_EQ(map.BuffCount, count);
        const std::set<GameBuffData*> far(map.FarBuff.begin(), map.FarBuff.end());
        EXPECT_EQ(far.size(), map.FarBuff.size()) << "a buff twice on the far list";
        std::set<int> pickups;
        for (const GameBuffData* buff : buffs) {
            const bool isFar = far.contains(const_cast<GameBuffData*>(buff));
            EXPECT_EQ(isFar, buff->EntityId == 0) << "buff " << buff->Serial;
            if (buff->EntityId != 0) {
                const PropsEntity* pickup = PropsMgr::Instance().GetPropsEntity(buff->EntityId);
                ASSERT_NE(pickup, nullptr) << "buff " << buff->Serial;
                EXPECT_EQ(PositionOf(*pickup), buff->Position);
                pickups.insert(buff->EntityId);
            }
            if (oddWindow) {
                EXPECT_EQ(map.CheckInShowMap(buff->Position), buff->EntityId != 0) << "buff " << buff->Serial;
            }
        }
        for (const auto& [id, pickup] : PropsMgr::Instance().Props()) {
            const PropsEntity* shown = pickup.Get();
            if (shown && !shown->IsDead() && shown->mPropsData->BuffType == BuffType::Skill) {
                EXPECT_TRUE(pickups.contains(id)) << "orphan pickup";
            }
        }
    }

    void Step(MapTileWindow& window, engine::Vector2 centre) {
        MoveCamera(centre);
        window.CheckMap(centre, false);
        Frames(1);
    }
};

TEST_F(MapTileWindowTest, ALongWalkKeepsTheWindowWholeAndTheBuffsAccountedFor) {
    MapService& map = MapService::Instance();
    engine::Vector2 centre = TileCentre(7, 7);
    MoveCamera(centre);
    MapTileWindow window;
    window.InitMap(centre);
    map.InitGame();
    Frames(1);  // "RefreshBuff" goes out; the player's snake answers it by showing the window's buffs
    window.ShowMapBuffs();
    window.CheckMap(centre, false);
    const int buffs = map.BuffCount;
    ASSERT_EQ(buffs, 21);
    ExpectWholeWindow(window, centre);
    ExpectBuffsTrue(buffs, true);

    // Odd sizes only while the buffs are checked against the camera; the window shrinks and grows.
    const MapShowSize sizes[] = {{5, 3}, {3, 3}, {7, 5}, {5, 5}, {5, 3}};
    engine::Random::InitState(11);
    for (const MapShowSize size : sizes) {
        map.ShowMapSize = size;
        window.ChangeMapNums(centre);
        window.CheckMap(centre, false);
        for (int move = 0; move < 120; ++move) {
            SCOPED_TRACE("move " + std::to_string(move) + " size " + std::to_string(size.x) + "x" + std::to_string(size.y));
            // Steps of up to 1.5 tiles, pulled back toward the map but free to wander past its edges.
            centre += engine::Vector2(engine::Random::Range(-1.5f, 1.5f), engine::Random::Range(-1.5f, 1.5f)) * kTile;
            centre.x = std::clamp(centre.x, -4.0f * kTile, 19.0f * kTile);
            centre.y = std::clamp(centre.y, -4.0f * kTile, 19.0f * kTile);
            Step(window, centre);
            if (move % 7 == 0) map.RandomResetBuff();
            if (move % 11 == 0) {
                // A buff in view is eaten: it goes and a new one takes its place somewhere.
                std::vector<GameBuffData*> all;
                map.GameBuffDataList(all);
                for (GameBuffData* buff : all) {
                    if (PropsEntity* pickup = PropsMgr::Instance().GetPropsEntity(buff->EntityId)) {
                        pickup->EatDead(engine::Vector3(centre.x, centre.y, 0.0f));
                        break;
                    }
                }
            }
            ExpectWholeWindow(window, centre);
            ExpectBuffsTrue(buffs, true);
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(MapTileWindowTest, OneTileToTheRightMovesOnlyTheLeftColumnAndSmallShiftsMoveNothing) {
    MapTileWindow window;
    const engine::Vector2 centre = TileCentre(7, 7);
    window.InitMap(centre);
    window.CheckMap(centre, false);
    std::vector<std::pair<int, engine::Vector2>> before;
    for (const MapEntity* tile : Tiles()) before.emplace_back(tile->EntityId(), PositionOf(*tile));

    window.CheckMap(centre + engine::Vector2(kTile, 0.0f), false);
    std::vector<int> moved;
    for (const auto& [id, was] : before) {
        const MapEntity* tile = static_cast<const MapEntity*>(m_Entities.GetEntity(id));
        ASSERT_NE(tile, nullptr);
        if (PositionOf(*tile) != was) {
            moved.push_back(id);
            EXPECT_EQ(was.x, TileCentre(5, 0).x) << "a tile of another column moved";
            EXPECT_EQ(PositionOf(*tile).x, TileCentre(10, 0).x);
        }
    }
    EXPECT_EQ(moved.size(), 3u);

    // A tile asked to move 10 units or less stays where it is.
    MapEntity* tile = Tiles().front();
    const engine::Vector2 at = PositionOf(*tile);
    tile->RefreshPos(at + engine::Vector2(6.0f, 8.0f));
    EXPECT_EQ(PositionOf(*tile), at);
    tile->RefreshPos(at + engine::Vector2(6.0f, 8.1f));
    EXPECT_EQ(PositionOf(*tile), at + engine::Vector2(6.0f, 8.1f));
}

TEST_F(MapTileWindowTest, ALaterLifeTakesTheTilesOverEvenWhenTheWindowChangedMeanwhile) {
    MapService& map = MapService::Instance();
    MapTileWindow first;
    first.InitMap(TileCentre(7, 7));
    first.CheckMap(TileCentre(7, 7), false);
    const std::vector<int> ids = first.mMapIdDict;

    MapTileWindow revived;
    revived.InitMap(TileCentre(2, 3));
    EXPECT_EQ(revived.mMapIdDict, ids) << "the same tile entities, moved";
    ExpectWholeWindow(revived, TileCentre(2, 3));

    map.ShowMapSize = {7, 5};
    MapTileWindow wider;
    wider.InitMap(TileCentre(9, 9));
    Frames(1);
    wider.CheckMap(TileCentre(9, 9), false);
    ExpectWholeWindow(wider, TileCentre(9, 9));
}

TEST_F(MapTileWindowTest, AReservedTileFindsItsCirclesAndTheirRoomBeforeItsFirstShow) {
    ASSERT_TRUE(m_Entities.ReserveEntities<MapEntity>(AssetUtility::GetEntityAsset("Map/MapTile", false), "Map", 1));
    engine::Transform* parked = m_Entities.GetEntityGroup("Map")->Helper();
    ASSERT_EQ(parked->ChildCount(), 1);
    MapEntity* tile = parked->GetChild(0).gameObject().GetComponent<MapEntity>();
    ASSERT_NE(tile, nullptr);
    std::vector<BuffContainerEntity*> circles;
    tile->gameObject().GetComponentsInChildren(true, circles);
    ASSERT_FALSE(circles.empty());
    EXPECT_EQ(tile->Containers().size(), circles.size());
    const BattleTuning& tuning = BattleTuning::Instance();
    const auto most = static_cast<std::size_t>(std::max(tuning.FoodCountOfSmallRadius, tuning.FoodCountOfBigRadius));
    for (const BuffContainerEntity* circle : circles) EXPECT_GE(circle->m_CacheFoodInterfaceList.capacity(), most);

    // Its first show (the window takes the reserve) does not list the circles a second time.
    MapTileWindow window;
    window.InitMap(TileCentre(7, 7));
    window.CheckMap(TileCentre(7, 7), false);
    ASSERT_TRUE(tile->IsVisible());
    EXPECT_EQ(tile->Containers().size(), circles.size());
}

// Tiles whose template is still being read when the window shrinks: none of them turns up later
// outside the window.
TEST(MapTileLoadingTest, ASizeChangeWhileTilesLoadLeavesNoTileBehind) {
    testing::PropsTestWorld world;
    ASSERT_TRUE(world.Problems().empty());
    world.m_Registry.Register<BuffContainerEntity>("BuffContainerEntity");
    PlayerService::Instance().userData.isNoviceGuide = true;
    MapService& map = MapService::Instance();
    map.ShowMapSize = {7, 5};
    const engine::Vector2 centre = MapService::IndexPosToWorldPos({7, 7});
    MapTileWindow window;
    window.InitMap(centre);
    ASSERT_TRUE(world.m_Entities.IsLoadingEntity(window.mMapIdDict.front()));
    map.ShowMapSize = {3, 3};
    window.CheckMap(centre, false);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((world.m_Assets.LoadingCount() > 0 || !world.m_Entities.GetAllLoadingEntityIds().empty()) &&
           std::chrono::steady_clock::now() < deadline) {
        world.Frames(1);
        window.CheckMap(centre, false);
    }
    world.Frames(1);
    window.CheckMap(centre, false);
    std::vector<int> shown;
    for (const appfw::EntityLogic* logic : world.m_Entities.GetEntityGroup("Map")->GetAllEntities())
        shown.push_back(static_cast<const MapEntity*>(logic)->EntityId());
    std::sort(shown.begin(), shown.end());
    std::vector<int> ids = window.mMapIdDict;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(shown, ids);
    EXPECT_EQ(shown.size(), 9u);
    world.m_Entities.Shutdown();
}

TEST(MapWindowMathTest, SlotsAndOffsetsCoverEveryWindowOnceAlsoOverNegativeTiles) {
    MapService& map = MapService::Instance();
    for (const MapShowSize size : {MapShowSize{5, 3}, MapShowSize{4, 4}, MapShowSize{7, 5}}) {
        map.ShowMapSize = size;
        for (const engine::Vector2Int centre : {engine::Vector2Int{0, 0}, engine::Vector2Int{-3, -7},
                                                engine::Vector2Int{14, -1}, engine::Vector2Int{-20, 16}}) {
            std::set<int> slots;
            std::set<std::pair<int, int>> tiles;
            for (int k = 0; k < size.x * size.y; ++k) {
                const int slot = map.OffsetIdToMapId(centre, k);
                EXPECT_GE(slot, 0);
                EXPECT_LT(slot, size.x * size.y);
                slots.insert(slot);
                const engine::Vector2Int tile = map.OffsetIdToOffset(centre, k);
                tiles.insert({tile.x, tile.y});
                EXPECT_LE(std::abs(tile.x - centre.x), size.x / 2);
                EXPECT_LE(std::abs(tile.y - centre.y), size.y / 2);
            }
            EXPECT_EQ(static_cast<int>(slots.size()), size.x * size.y) << size.x << "x" << size.y;
            EXPECT_EQ(tiles.size(), slots.size());
        }
    }
    struct Case {
        engine::Vector2 world;
        engine::Vector2Int tile;
    };
    for (const Case& c : {Case{{0.0f, 0.0f}, {0, 0}}, Case{{1023.9f, 1024.0f}, {0, 1}}, Case{{-0.5f, -1024.0f}, {-1, -1}},
                          Case{{-1024.5f, 15000.0f}, {-2, 14}}})
        EXPECT_EQ(MapService::WorldPosToIndexPos(c.world), c.tile) << c.world.x << "," << c.world.y;
}

}  // namespace
}  // namespace qk::main
