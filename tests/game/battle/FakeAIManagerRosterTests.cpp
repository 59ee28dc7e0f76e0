// The simulated roster in the running game: the entries each mode builds, the snakes and walls shown for
// them, no entry played by two snakes, survival's rebirth and culling, and rebirth after the teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/battle/AIEntity.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/BorderRoundEntity.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/MapService.h"
#include "game/battle/PlayerEntity.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/entity/EntityGroup.h"
#include "runtime/engine/math/Random.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

// Runs the roster inside a started world and checks what each mode builds, shows, reuses and
// removes. A typical test sets the mode and the tutorial flag with Begin, builds with Init, or
// InitDict for the team mode, waits until nothing is loading, and then compares the snakes in
// GameService with the roster entries by ID. Mode, counts and stage must be set before the build,
// which depends on them. The battle's state sits in singletons, so a test that builds several
// rosters ends each round with EndBattle. The last test needs no world and checks the draw
// functions alone.
class RosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_World.RunToMain();
        ASSERT_TRUE(m_World.InMain());
        m_Roster = FakeAIManager::Instance;
        ASSERT_NE(m_Roster, nullptr);
    }

    void Begin(GameMode mode, bool tutorialDone) {
        GameService::Instance().SetCurrentMode(mode);
        PlayerService::Instance().userData.isNoviceGuide = tutorialDone;
    }
    // The roster, the map buffs and every shown entity go, as between two battles.
    void EndBattle() {
        m_Roster->Clear();
        MapService::Instance().EndGame();
        // Loaded and loading entities are hidden separately: a snake still loading would otherwise
        // turn up in the next round and spoil its counts.
        Entities().HideAllLoadedEntities();
        Entities().HideAllLoadingEntities();
    }
    // A roster of `count` AI entries, `aiSnakes` of them live once loaded, after the tutorial.
    void BuildSmallRoster(GameMode mode, int count, int aiSnakes) {
        Begin(mode, true);
        // Count sets how many AI entries the roster gets and AICount how many of them are played
        // by a snake. Both have to be in place before Init.
        m_Roster->Count = count;
        BattleTuning::Instance().AICount = aiSnakes;
        m_Roster->Init(nullptr);
        WaitLoaded();
    }
    void Frames(int count) {
        // The condition counts its own calls and is true on the first one for a count of 1; 0
        // behaves like 1 here.
        int left = count;
        m_World.RunUntil([&left] { return --left <= 0; });
    }
    void WaitLoaded() {
        m_World.RunUntil([this] { return Entities().GetAllLoadingEntityIds().empty(); });
    }
    void Fire(GameState state) {
        m_World.Framework().Event().Fire(nullptr, GameStateChangeEventArgs::Create(state));
        // The frame lets the event reach its handlers before the test goes on.
        Frames(1);
    }
    static appfw::EntityComponent& Entities() { return *GameEntryBase::Entity; }

    // The live AI snakes' roster entry ids, in entity id order.
    static std::vector<int> AIEntryIds() {
        std::vector<int> ids;
        for (const auto& [entityId, ref] : GameService::Instance().mSnakesEntity) {
            const BaseCharacterEntity* snake = ref.Get();
            // The cast leaves out the player and an empty reference; a snake without a roster
            // entry has no id to report.
            if (dynamic_cast<const AIEntity*>(snake) && snake->Roster()) ids.push_back(snake->Roster()->ID);
        }
        return ids;
    }
    // The walls and the round border among the "Map" group, which holds the map's tiles too.
    static int WallCount() {
        const appfw::EntityGroup* map = Entities().GetEntityGroup("Map");
        if (!map) return 0;
        const auto entities = map->GetAllEntities();
        // The group mixes kinds, so the entity's class decides. Survival's single round border and
        // the four straight walls of other modes are counted alike.
        return static_cast<int>(std::count_if(entities.begin(), entities.end(), [](const appfw::EntityLogic* logic) {
            return dynamic_cast<const BorderEntity*>(logic) || dynamic_cast<const BorderRoundEntity*>(logic);
        }));
    }
    int RosterCount() { return static_cast<int>(m_Roster->FakeAIDataList().size()); }
    bool InRoster(int id) {
        const auto& list = m_Roster->FakeAIDataList();
        return std::any_of(list.begin(), list.end(), [id](const auto& e) { return e->ID == id; });
    }
    // Hides the live AI snake playing entry `id`, as its death would take it off the battle.
    void HideSnakeOf(int id) {
        for (const auto& [entityId, ref] : GameService::Instance().mSnakesEntity) {
            const BaseCharacterEntity* snake = ref.Get();
            if (snake && snake->Roster() && snake->Roster()->ID == id && dynamic_cast<const AIEntity*>(snake)) {
                Entities().HideEntity(entityId);
                // Leaves at once, because hiding may change the map that is being walked.
                return;
            }
        }
        // Marks the test as failed but does not stop it, so the caller carries on with the snake
        // it failed to find.
        ADD_FAILURE() << "no live snake plays entry " << id;
    }

    testing::StartupTestWorld m_World{testing::StartupTestWorld::EndAtMain{}};
    FakeAIManager* m_Roster = nullptr;
};

// What is expected of a run of entries by their index. Indexes 70 to 98 have no band, since the
// border between the middle and the top scores shifts with the draw and has to be worked out from
// the result.
struct ScoreBand {
    int firstIndex, lastIndex;  // AI entry indexes, inclusive
    int scoreMin, scoreMax;     // upper bounds exclusive
    int duckMin, duckMax;
};

TEST_F(RosterTest, EveryNonTeamModeBuildsNinetyNineBandedEntriesAndThePlayers) {
    constexpr ScoreBand kBands[] = {
        {0, 9, 200, 300, 0, 15}, {10, 34, 300, 500, 15, 25}, {35, 69, 1000, 10000, 30, 70}};
    for (const GameMode mode : {GameMode::Endless, GameMode::Survival, GameMode::TimeLimit, GameMode::SpeedMode,
                                GameMode::ActivityMode}) {
        const bool eventMode = mode == GameMode::ActivityMode;
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << " seed " << seed);
            engine::Random::InitState(seed);
            // With the tutorial not done no AI snake is spawned, so the entries are seen as built:
            // AIType is still 0 and no id has left the id list. Five modes with six seeds make 30
            // builds.
            Begin(mode, false);
            m_Roster->PlayerScore = 142;
            int acts = 0;
            // The callback must have run exactly once by the time Init returns.
            m_Roster->Init([&acts] { ++acts; });
            EXPECT_EQ(acts, 1);
            EXPECT_TRUE(m_Roster->Start);
            const auto& list = m_Roster->FakeAIDataList();
            ASSERT_EQ(list.size(), 100u);
            // The list holds 99 AI entries and the player; the id list holds the AI ids only.
            EXPECT_EQ(m_Roster->FakeAIIdList().size(), 99u);
            int top = 0;
            for (int i = 0; i < 99; ++i) {
                const FakeAIData& e = *list[static_cast<std::size_t>(i)];
                EXPECT_EQ(e.ID, i);
                // AI teams start at 2, so no opponent shares the player's team 1.
                EXPECT_EQ(e.TeamType, i + 2);
                EXPECT_FALSE(e.IsPlayer);
                EXPECT_EQ(e.AIType, 0);
                EXPECT_FALSE(e.Name.empty());
                if (e.Score >= 100000) {
                    ++top;
                    EXPECT_LT(e.Score, 400000);
                    if (eventMode) {
                        EXPECT_TRUE(e.ActivityProp1 >= 100 && e.ActivityProp1 < 200) << e.ActivityProp1;
                    }
                }
                for (const ScoreBand& band : kBands) {
                    if (i < band.firstIndex || i > band.lastIndex) continue;
                    EXPECT_TRUE(e.Score >= band.scoreMin && e.Score < band.scoreMax) << i << ": " << e.Score;
                    if (eventMode) {
                        EXPECT_TRUE(e.ActivityProp1 >= band.duckMin && e.ActivityProp1 < band.duckMax) << i;
                    }
                }
                if (!eventMode) {
                    EXPECT_EQ(e.ActivityProp1, 1);
                }
            }
            // Three to nine entries may reach 100000, depending on the seed.
            EXPECT_TRUE(top >= 3 && top <= 9) << top;
            // The top entries sit at the end. With top = 5 the loop covers 70 to 93 and demands
            // middle scores there, which leaves 94 to 98 for the five counted above.
            for (int i = 70; i < 99 - top; ++i) {
                const int score = list[static_cast<std::size_t>(i)]->Score;
                EXPECT_TRUE(score >= 10000 && score < 100000) << i << ": " << score;
            }
            const FakeAIData& player = *list.back();
            EXPECT_TRUE(player.IsPlayer);
            EXPECT_EQ(player.ID, PlayerService::Instance().PlayerEntityID);
            EXPECT_EQ(player.TeamType, 1);
            EXPECT_EQ(player.Score, 142) << "the carried-over score";
            EXPECT_EQ(player.ActivityProp1, 0);
            // The carried score is used up by the spawn; left standing, it would be given to the
            // next player entry as well.
            EXPECT_EQ(m_Roster->PlayerScore, 0) << "zeroed after the player's spawn";
            EXPECT_EQ(m_Roster->PlayerData().get(), &player);
            EndBattle();
        }
    }
}

TEST_F(RosterTest, TeamModeBuildsFifteenSlotsWithThePlayerFirstInARandomTeam) {
    // One skin per team, in team order. Slot 7 belongs to team 7 / 5 + 1 = 2 and wears skin 4.
    constexpr std::array<int, 3> kTeamSkins{7, 4, 5};
    std::set<int> playerSlots;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        Begin(GameMode::TeamMode, false);
        m_Roster->InitDict(nullptr);
        const auto& team = m_Roster->GetTeamList();
        ASSERT_EQ(team.size(), 15u);
        int players = 0;
        for (int i = 0; i < 15; ++i) {
            const FakeAIData& e = *team[static_cast<std::size_t>(i)];
            EXPECT_EQ(e.ID, i);
            EXPECT_EQ(e.TeamType, i / 5 + 1);
            EXPECT_EQ(e.SkinId, kTeamSkins[static_cast<std::size_t>(i / 5)]);
            EXPECT_EQ(e.Score, 0);
            if (!e.IsPlayer) continue;
            ++players;
            // Collected over the twelve seeds, to show below that the player can start in each of
            // the three teams, at slot 0, 5 or 10.
            playerSlots.insert(e.ID);
            EXPECT_EQ(e.ID % 5, 0) << "the first of its team's five";
            EXPECT_EQ(e.Name, PlayerService::Instance().GetName());
        }
        EXPECT_EQ(players, 1);
        EndBattle();
    }
    EXPECT_EQ(playerSlots, (std::set<int>{0, 5, 10}));
}

TEST_F(RosterTest, TeamRanksAndTeamsAreReadFromTheTeamList) {
    EXPECT_EQ(m_Roster->PlayerData()->Rank, 100) << "a stand-by entry without a roster";
    EXPECT_EQ(m_Roster->TeamPlayerData()->Rank, 15);
    Begin(GameMode::TeamMode, false);
    m_Roster->InitDict(nullptr);
    auto& team = m_Roster->GetTeamList();
    int above = 0;
    // Five entries get 80, the player 50 and the other nine 10, so the player's place is 5 + 1 = 6
    // wherever his slot is.
    for (const auto& e : team) e->Score = e->IsPlayer ? 50 : (above++ < 5 ? 80 : 10);
    // Asking for the player's entry also sorts the team list. The variable team is a reference to
    // that list, so the new order shows in it below.
    const auto player = m_Roster->TeamPlayerData();
    ASSERT_TRUE(player->IsPlayer);
    EXPECT_EQ(player->Rank, 6) << "five entries of 80 before it";
    EXPECT_GE(team.front()->Score, team.back()->Score) << "sorted highest first";
    for (int t = 1; t <= 3; ++t) {
        const auto members = m_Roster->GetTeam(t);
        ASSERT_EQ(members.size(), 5u);
        for (const auto& e : members) EXPECT_EQ(e->TeamType, t);
    }
    // Put in the other list by hand, to show that clearing scores in the team mode reaches only
    // the team list.
    const auto outside = std::make_shared<FakeAIData>(0, "roster", 70);
    m_Roster->FakeAIDataList().push_back(outside);
    m_Roster->ClearScore();
    for (const auto& e : team) EXPECT_EQ(e->Score, 0);
    EXPECT_EQ(outside->Score, 70) << "the non-team roster is untouched";
}

// The skill buffs are placed by the build itself, whether or not a mini map ever opens.
TEST_F(RosterTest, TheBuildShowsThePlayerAndAfterTheTutorialTheWallsAISnakesAndSkillBuffs) {
    struct Case {
        GameMode mode;
        bool tutorialDone;
        int aiSnakes;
        int walls;
        int buffs;
    };
    // Survival shows one round border where the other modes show four walls. The team mode spawns
    // its 14 snakes, 15 slots less the player, with or without the tutorial, while Endless before
    // the tutorial has none; walls and buffs wait for the tutorial in both.
    const Case cases[] = {{GameMode::Endless, true, 8, 4, 21},   {GameMode::Survival, true, 8, 1, 21},
                          {GameMode::ActivityMode, true, 8, 4, 21}, {GameMode::Endless, false, 0, 0, 0},
                          {GameMode::TeamMode, true, 14, 4, 21},  {GameMode::TeamMode, false, 14, 0, 0}};
    const BattleTuning& tuning = BattleTuning::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " tutorial " << c.tutorialDone);
        Begin(c.mode, c.tutorialDone);
        if (c.mode == GameMode::TeamMode) {
            m_Roster->InitDict(nullptr);
        } else {
            m_Roster->Init(nullptr);
        }
        WaitLoaded();
        const std::vector<int> ids = AIEntryIds();
        EXPECT_EQ(static_cast<int>(ids.size()), c.aiSnakes);
        // A set drops repeats, so equal sizes mean that no entry is played twice.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "every snake plays its own entry";
        EXPECT_NE(GameService::Instance().Player.Get(), nullptr);
        EXPECT_EQ(WallCount(), c.walls);
        EXPECT_EQ(MapService::Instance().BuffCount, c.buffs);
        const engine::Vector3 born = m_Roster->PlayerBornPosition;
        // The player is born at least two tiles from each edge of the map.
        EXPECT_TRUE(born.x >= 2 * tuning.MapXScale && born.x <= tuning.MapWidth() - 2 * tuning.MapXScale) << born.x;
        EXPECT_TRUE(born.y >= 2 * tuning.MapYScale && born.y <= tuning.MapHeight() - 2 * tuning.MapYScale) << born.y;
        for (const auto& [entityId, ref] : GameService::Instance().mSnakesEntity)
            if (const auto* ai = dynamic_cast<const AIEntity*>(ref.Get())) {
                // Entries are built with AIType 0; being played by a snake gives them another
                // value.
                EXPECT_NE(ai->Roster()->AIType, 0);
            }
        EndBattle();
        // Waits until the hidden round has nothing left in loading, so the next case counts only
        // its own entities.
        WaitLoaded();
    }
}

// Survival's round border is the map's inscribed circle at the start: the square's corners lie outside
// it, and a snake placed there would die on its first frame.
TEST_F(RosterTest, SurvivalPlacesThePlayerAndTheFirstAISnakesInsideTheCircle) {
    const BattleTuning& tuning = BattleTuning::Instance();
    const engine::Vector2 centre(tuning.MapWidth() * 0.5f, tuning.MapHeight() * 0.5f);
    const float radius = tuning.MapHeight() * 0.5f;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        engine::Random::InitState(seed);
        Begin(GameMode::Survival, true);
        m_Roster->Init(nullptr);
        WaitLoaded();
        // Counted first, because a missing snake would let the distance check below pass with
        // fewer heads.
        EXPECT_EQ(static_cast<int>(AIEntryIds().size()), tuning.AICount);
        for (const auto& [entityId, ref] : GameService::Instance().mSnakesEntity) {
            const BaseCharacterEntity* snake = ref.Get();
            const engine::GameObject* head = snake ? snake->GetSnakeHead() : nullptr;
            ASSERT_NE(head, nullptr);
            const engine::Vector3 at = head->transform().Position();
            // The distance is taken from the head to the centre. Strictly less is demanded: a head
            // on the border itself fails.
            EXPECT_LT((engine::Vector2(at.x, at.y) - centre).Magnitude(), radius) << entityId;
        }
        EndBattle();
        WaitLoaded();
    }
}

TEST_F(RosterTest, AnEntryPlayedByALiveOrComingSnakeIsNeverDrawnAgain) {
    // Four entries and three snakes leave exactly one entry free, which makes each draw below
    // predictable.
    BuildSmallRoster(GameMode::Endless, 4, 3);
    std::vector<int> live = AIEntryIds();
    ASSERT_EQ(live.size(), 3u);
    const auto free = m_Roster->GetFakeData();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(std::count(live.begin(), live.end(), free->ID), 0) << "the one entry without a snake";

    // The free entry waits for its reborn delay: still taken.
    m_Roster->RebornAI(live.front(), 0.5f);
    // Three entries are played and the fourth is reserved for the coming snake. Without that
    // reservation a second draw during the delay could hand out the same entry.
    EXPECT_EQ(m_Roster->GetFakeData(), nullptr) << "every entry is played or about to be";
    HideSnakeOf(live.back());
    const auto freed = m_Roster->GetFakeData();
    ASSERT_NE(freed, nullptr);
    EXPECT_EQ(freed->ID, live.back()) << "a hidden snake's entry is free again";

    // Long enough for the half second delay to pass; the loading starts only after it. The count
    // then is 3 - 1 hidden + 1 reborn = 3.
    Frames(40);
    WaitLoaded();
    live = AIEntryIds();
    EXPECT_EQ(live.size(), 3u) << "the reborn snake came";
    EXPECT_EQ(std::set<int>(live.begin(), live.end()).size(), live.size());
}

TEST_F(RosterTest, SurvivalRebirthRemovesTheDeadEntryAndStopsWhenNoIdIsLeft) {
    // Set before the build, because the score expected of a replacement below is the one drawn for
    // stage 1.
    GameService::Instance().SurvivalStage = 1;
    BuildSmallRoster(GameMode::Survival, 3, 1);
    ASSERT_EQ(AIEntryIds().size(), 1u);
    ASSERT_EQ(m_Roster->FakeAIIdList().size(), 2u) << "the live snake's id left the list";
    // The variable left is the number of ids that remain after the round's replacement. Two ids
    // are free at first, so the rounds leave 1 and then 0; -1 marks the third death, for which no
    // id remains.
    for (int left = 1; left >= -1; --left) {
        const int dead = AIEntryIds().front();
        HideSnakeOf(dead);
        m_Roster->RebornAI(dead, 0.25f);
        // The dead entry goes at once, before the delay has passed, so it can't be picked again
        // for the rebirth.
        EXPECT_FALSE(InRoster(dead));
        Frames(20);
        WaitLoaded();
        const std::vector<int> live = AIEntryIds();
        if (left < 0) {
            EXPECT_TRUE(live.empty()) << "no entry left to replace it";
            EXPECT_EQ(RosterCount(), 1) << "only the player's entry";
            // Stops here because the checks below need a replacement, and the last round has none.
            break;
        }
        ASSERT_EQ(live.size(), 1u);
        EXPECT_NE(live.front(), dead) << "the replacement takes a new id";
        EXPECT_EQ(static_cast<int>(m_Roster->FakeAIIdList().size()), left);
        const FakeAIData* entry = nullptr;
        for (const auto& e : m_Roster->FakeAIDataList())
            if (e->ID == live.front()) entry = e.get();
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->Score >= 5000 && entry->Score < 10000) << "stage 1's score: " << entry->Score;
    }
}

TEST_F(RosterTest, SurvivalCullingTakesOnlyEntriesWithoutALiveSnake) {
    BuildSmallRoster(GameMode::Survival, 5, 2);
    const std::vector<int> live = AIEntryIds();
    ASSERT_EQ(live.size(), 2u);
    // Five entries with two live snakes leave three ids to take. The fourth call finds the list
    // empty and must change nothing: 6 - 3 = 3 entries stay, with the player's.
    for (int i = 0; i < 4; ++i) m_Roster->ReduceAICount();
    EXPECT_TRUE(m_Roster->FakeAIIdList().empty());
    EXPECT_EQ(RosterCount(), 3) << "the two live snakes' entries and the player's";
    for (const int id : live) EXPECT_TRUE(InRoster(id)) << id;
}

TEST_F(RosterTest, TeamRebirthComesOnlyWhileTheSnakesMayMove) {
    for (const bool canMove : {true, false}) {
        Begin(GameMode::TeamMode, false);
        m_Roster->InitDict(nullptr);
        WaitLoaded();
        int slot = -1;
        // Picks the first entry that is not the player: slot 0, or slot 1 if the player holds slot
        // 0.
        for (const auto& e : m_Roster->GetTeamList())
            if (!e->IsPlayer && slot < 0) slot = e->ID;
        HideSnakeOf(slot);
        // The score is given so that the reset to 0 by the rebirth can be seen. The id works as an
        // index here because the list is still in slot order.
        m_Roster->GetTeamList()[static_cast<std::size_t>(slot)]->Score = 300;
        GameService::Instance().CanMove = canMove;
        // The rebirth is asked for in both rounds; whether the snake comes depends on CanMove
        // while the delay runs out. When it may not move, its slot stays empty.
        m_Roster->TeamRebornAI(slot, 0.25f);
        Frames(20);
        GameService::Instance().CanMove = false;  // the snakes stand while the rebirth loads
        WaitLoaded();
        const std::vector<int> ids = AIEntryIds();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), slot), canMove ? 1 : 0) << "can move " << canMove;
        if (canMove) {
            EXPECT_EQ(m_Roster->GetTeamList()[static_cast<std::size_t>(slot)]->Score, 0);
        }
        EndBattle();
        WaitLoaded();
    }
}

TEST_F(RosterTest, ARevivedPlayerTakesThePlaceOfADeadOneStillShownButNeverOfALiveOne) {
    Begin(GameMode::Endless, false);
    m_Roster->Init(nullptr);
    WaitLoaded();
    PlayerEntity* dying = GameService::Instance().Player.Get();
    ASSERT_NE(dying, nullptr);
    // Set directly, so that the entity is dead and still shown: the state in which a revive has to
    // replace it and not wait for it to go.
    dying->m_Dead = true;  // its death sequence is still running
    m_Roster->PlayerScore = 300;
    m_Roster->RebornPlayer();
    WaitLoaded();
    PlayerEntity* revived = GameService::Instance().Player.Get();
    ASSERT_NE(revived, nullptr);
    EXPECT_FALSE(revived->IsDead());
    // The revive moves PlayerScore into the player's entry and then zeroes it, so the same points
    // are not given twice.
    EXPECT_EQ(m_Roster->PlayerData()->Score, 300);
    EXPECT_EQ(m_Roster->PlayerScore, 0);

    m_Roster->PlayerScore = 77;
    m_Roster->RebornPlayer();
    WaitLoaded();
    // The same entity as before: with a live player the call does nothing and leaves PlayerScore
    // alone.
    EXPECT_EQ(GameService::Instance().Player.Get(), revived);
    EXPECT_EQ(m_Roster->PlayerScore, 77) << "kept for a later revive";
}

TEST_F(RosterTest, ARebirthPendingAtTheReturnHomeNeverShowsItsSnake) {
    Begin(GameMode::Endless, true);
    Fire(GameState::StartGame);
    m_Roster->Init(nullptr);
    WaitLoaded();
    const std::vector<int> live = AIEntryIds();
    ASSERT_FALSE(live.empty());
    // The rebirth is now waiting out its delay, and the return home comes in the middle of it.
    m_Roster->RebornAI(live.front(), 0.5f);
    Fire(GameState::BackToMain);
    // More than twice the 40 frames that suffice for the same delay in the test above, so a
    // rebirth that was not cancelled would have come by now.
    Frames(90);
    // Loaded and loading are both checked, since a late snake could still be on its way.
    EXPECT_TRUE(Entities().GetAllLoadedEntities().empty());
    EXPECT_TRUE(Entities().GetAllLoadingEntityIds().empty());
}

TEST(RosterDraws, SurvivalScoresAndDuckCountsFollowTheirBands) {
    struct Case {
        int input;  // the survival stage, or the score for ducks
        int min, max;  // upper bound exclusive
    };
    // Stages outside 0 to 5, here 6 and -1, must give a score of 0: the band from 0 to 1 leaves no
    // other whole number.
    const Case stages[] = {{0, 0, 3001},       {1, 5000, 10000},  {2, 8000, 15000}, {3, 15000, 20000},
                           {4, 20000, 35000},  {5, 35000, 50000}, {6, 0, 1},        {-1, 0, 1}};
    // The scores come in pairs at the band edges, such as 299 and 300 or 99999 and 100000, so a
    // limit shifted by one point would be noticed.
    const Case ducks[] = {{0, 10, 15},     {299, 10, 15},    {300, 15, 25},    {499, 15, 25},   {500, 30, 70},
                          {9999, 30, 70},  {10000, 70, 100}, {99999, 70, 100}, {100000, 100, 200}};
    // The draws are random, so each input is drawn 40 times to give a value outside its band a
    // chance to appear.
    for (int draw = 0; draw < 40; ++draw) {
        for (const Case& c : stages) {
            GameService::Instance().SurvivalStage = c.input;
            const int score = FakeAIManager::GetSurvivalAIScore();
            EXPECT_TRUE(score >= c.min && score < c.max) << "stage " << c.input << ": " << score;
        }
        for (const Case& c : ducks) {
            const int count = FakeAIManager::GetDuckNum(c.input);
            EXPECT_TRUE(count >= c.min && count < c.max) << "score " << c.input << ": " << count;
        }
    }
}

}  // namespace
}  // namespace qk::main
