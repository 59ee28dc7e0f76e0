// The battle's tile window around the camera (including a viewport that has no height yet), and the
// skill buffs: placement, the rows drawn per mode, relocation and eating, a pickup that outlives its
// cleared buff, a pickup hidden while loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

#include "game/battle/MapService.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "tests/game/battle/MapTestWorld.h"

namespace qk::main {
namespace {

// An orthographic camera sees twice its size in height: 512 shows 1024 units high and, at 16:9,
// about 1820 wide, so the window has more tiles across than up. With a height of 0 the aspect
// ratio counts as 1, which makes both sides equal.
TEST(MapServiceTest, ShowSizeForTheCamera) {
    struct Case {
        float orthographicSize, width, height;
        MapShowSize expected;
    };
    const Case cases[] = {
        {512.0f, 1920.0f, 1080.0f, {4, 3}},   // 16:9 landscape
        {1000.0f, 1080.0f, 1920.0f, {4, 4}},  // 9:16 portrait
        {450.0f, 1280.0f, 0.0f, {3, 3}},      // no height: counted as square, no division by zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapService::ShowSizeFor(c.orthographicSize, c.width, c.height), c.expected)
            << c.orthographicSize << " on " << c.width << "x" << c.height;
}

}  // namespace
}  // namespace qk::main

namespace qk::main {
namespace {

class MapBuffTest : public testing::MapWorld {};

TEST_F(MapBuffTest, InitGamePlacesTheBuffsInsideTheMapOnceTheTutorialIsDone) {
    MapService& map = MapService::Instance();
    // Despite its name, the flag is true once the tutorial is done; while it is false InitGame
    // places no buffs.
    PlayerService::Instance().userData.isNoviceGuide = false;
    map.InitGame();
    EXPECT_EQ(map.BuffCount, 0);

    PlayerService::Instance().userData.isNoviceGuide = true;
    map.InitGame();
    std::vector<GameBuffData*> buffs;
    map.GameBuffDataList(buffs);
    ASSERT_EQ(buffs.size(), 21u);
    // No pickup has been shown yet, so every placed buff is still in the far list.
    EXPECT_EQ(map.FarBuff.size(), 21u);
    for (const GameBuffData* buff : buffs) {
        // Testing the smaller coordinate against the lower bound and the larger against the upper
        // one covers both axes.
        EXPECT_GE(std::min(buff->Position.x, buff->Position.y), 1024.0f);
        EXPECT_LE(std::max(buff->Position.x, buff->Position.y), 14.0f * 1024.0f);
    }
}

TEST_F(MapBuffTest, TheLastPropRowIsNeverPlacedAndInSurvivalNeitherTheSecond) {
    struct Case {
        GameMode mode;
        std::set<int> expected;
    };
    const Case cases[] = {{GameMode::Endless, {1, 2, 3, 4, 5, 6}}, {GameMode::Survival, {1, 3, 4, 5, 6}}};
    for (const Case& c : cases) {
        GameService::Instance().SetCurrentMode(c.mode);
        std::set<int> drawn;
        // The set is compared as a whole, so it catches a forbidden id as well as a missing one;
        // 600 draws leave little chance that an allowed id never turns up.
        for (int i = 0; i < 600; ++i) drawn.insert(MapService::Instance().RandomBuffId());
        EXPECT_EQ(drawn, c.expected) << static_cast<int>(c.mode);
    }
}

// Relocation moves only far buffs, eating one places another: the count holds either way.
TEST_F(MapBuffTest, RelocatingAndEatingKeepTheCountAndAnEatenBuffIsGone) {
    MapService& map = MapService::Instance();
    map.InitGame();
    // More relocations than there are buffs, so a gain or loss on each move would show in the
    // count.
    for (int i = 0; i < 30; ++i) map.RandomResetBuff();
    EXPECT_EQ(map.BuffCount, 21);
    EXPECT_EQ(map.FarBuff.size(), 21u);

    GameBuffData* near = map.SpawnBuff({100.0f, 100.0f}, 3, false);
    // Copied now because eating removes the record, after which the pointer must not be read.
    const int serial = near->Serial;
    map.ShowMapBuff({100.0f, 100.0f});
    PropsEntity* pickup = PropsMgr::Instance().GetPropsEntity(near->EntityId);
    ASSERT_NE(pickup, nullptr);
    pickup->EatDead(engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(map.FindBuff(serial), nullptr);
    // The 21 from InitGame plus this one make 22; the eaten buff is taken off and its replacement
    // added.
    EXPECT_EQ(map.BuffCount, 22);
    // Gives any delayed part of the eating time to run, which must not count the buff a second
    // time.
    RunSeconds(1.0f);
    EXPECT_EQ(map.BuffCount, 22);
}

// A pickup whose record went with the battle's clean-up, hidden or eaten later, touches nothing of the
// next battle's buffs.
TEST_F(MapBuffTest, APickupOutlivingItsClearedBuffChangesNothing) {
    MapService& map = MapService::Instance();
    GameBuffData* old = map.SpawnBuff({100.0f, 100.0f}, 3, false);
    map.SpawnBuffEntity(*old);
    // Clear drops the record but leaves the pickup alive, so its id has to be saved first.
    const int oldPickup = old->EntityId;
    ASSERT_NE(PropsMgr::Instance().GetPropsEntity(oldPickup), nullptr);
    map.Clear();
    GameBuffData* next = map.SpawnBuff({200.0f, 200.0f}, 4, false);
    const int nextSerial = next->Serial;
    PropsMgr::Instance().GetPropsEntity(oldPickup)->EatDead(engine::Vector3(0.0f, 0.0f, 0.0f));
    RunSeconds(1.0f);
    EXPECT_EQ(map.FindBuff(nextSerial), next);
    EXPECT_EQ(map.BuffCount, 1);
    EXPECT_EQ(map.FarBuff, std::vector<GameBuffData*>{next});
}

// Entities load over several frames in this world, so the pickup can be hidden before it exists.
TEST(MapBuffLoadingTest, APickupHiddenWhileLoadingGivesItsBuffBackToTheFarList) {
    testing::PropsTestWorld world;
    ASSERT_TRUE(world.Problems().empty());
    GameService::Instance().IsInGame = true;
    MapService& map = MapService::Instance();
    GameBuffData* buff = map.SpawnBuff({100.0f, 100.0f}, 3, false);
    map.ShowMapBuff({100.0f, 100.0f});
    const int pickup = buff->EntityId;
    const int serial = buff->Serial;
    ASSERT_TRUE(world.m_Entities.IsLoadingEntity(pickup));
    // A buff leaves the far list as soon as its pickup is requested, not when loading ends.
    EXPECT_TRUE(map.FarBuff.empty());

    map.HideMapBuff({100.0f, 100.0f});
    // The link to the pickup is cut at once, while its load is still running.
    EXPECT_EQ(buff->EntityId, 0);
    EXPECT_EQ(map.FarBuff, std::vector<GameBuffData*>{buff});
    // Limits the wait by wall-clock time, so a load that never finishes fails the test instead of
    // hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (world.m_Assets.LoadingCount() > 0 && std::chrono::steady_clock::now() < deadline) world.Frames(1);
    world.Frames(2);
    EXPECT_FALSE(world.m_Entities.HasEntity(pickup));
    // This is the only far buff, so the relocation must pick it; moving gives it a new record, and
    // the old serial is no longer found.
    map.RandomResetBuff();
    EXPECT_EQ(map.FindBuff(serial), nullptr) << "the far buff can be moved";
    world.m_Entities.Shutdown();
    map.Clear();
}

}  // namespace
}  // namespace qk::main
