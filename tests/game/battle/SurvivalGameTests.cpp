// Survival's stage cycle at the default timings: when each safe area is announced and shrinks, where
// the new area lies, what the battle form's countdown shows, and that nothing runs while the snakes
// can not move.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/battle/GameService.h"
#include "game/battle/SurvivalGame.h"
#include "game/data/events/BattleMapEventArgs.h"
#include "game/data/tables/QKSurvivalGameInfo.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Random.h"
#include "tests/game/data/TableRows.h"

namespace qk::main {
namespace {

// Drives SurvivalGame by hand in half-second frames over a two-row stage table and checks what it
// leaves in the shared GameService (stage, wait type, countdown, area) and which events it sends.
// The fixture stamps each event with its own clock, so a test can compare the whole history at the
// end. One cycle takes 60 s: the announcement at 10, the shrink from 40 to 60. Half a second is
// exact in binary, so summed times can be compared for equality.
constexpr float kStep = 0.5f;  // seconds a test frame advances

class SurvivalGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These static pointers lead to members of the fixture, so TearDown has to reset them
        // before the members are destroyed.
        GameEntryBase::Event = &m_Events;
        GameEntryBase::DataTable = &m_Tables;
        engine::Random::InitState(11);
        testing::AddRows<QKSurvivalGameInfo>(m_Tables, "QK.Main.QKSurvivalGameInfo",
                                             {"\t1\tstage 1\tStage 1\t10\t10\t1.5\t3\t70",
                                              "\t2\tstage 2\tStage 2\t6\t6\t1.5\t3\t40"});
        // Subscribing before InitGame and the first frame means no early event can miss the list.
        for (const int id : {SafeAreaShowEventArgs::EventId, SafeAreaReduceEventArgs::EventId})
            m_Events.Subscribe(id, [this, id](appfw::EventSender, const appfw::GameEventArgs&) {
                m_Heard.push_back({id, m_Seconds});
            });
        m_Survival.InitGame();
        GameService::Instance().CanMove = true;
    }
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    // Runs the mode for that many seconds of moving snakes, delivering events every frame.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) {
            // The clock advances first, so an event delivered in this frame carries the frame's
            // end time: the twentieth frame stamps 10.0. It also counts frames in which CanMove is
            // false.
            m_Seconds += kStep;
            m_Survival.Update(kStep, kStep);
            m_Events.Update();
        }
    }

    struct Heard {
        int id;
        float at;
        bool operator==(const Heard&) const = default;
    };
    // Must stay declared before m_Tables, whose constructor takes it.
    appfw::EventComponent m_Events;
    appfw::DataTableComponent m_Tables{m_Events};
    SurvivalGame m_Survival;
    std::vector<Heard> m_Heard;
    float m_Seconds = 0.0f;
};

TEST_F(SurvivalGameTest, AnnounceAt10ShrinkFrom40To60NextStageAt70) {
    GameService& game = GameService::Instance();
    Run(9.5f);
    EXPECT_EQ(game.SurvivalStage, 0);
    EXPECT_EQ(game.SafeWaitType, SafeType::Wait);
    EXPECT_FLOAT_EQ(game.SurviverTimeDown, 0.5f);
    Run(0.5f);
    EXPECT_EQ(game.SurvivalStage, 1);
    EXPECT_EQ(game.SafeWaitType, SafeType::Warm);
    EXPECT_FLOAT_EQ(game.SurviverTimeDown, 30.0f) << "the countdown jumps to the shrink";
    EXPECT_EQ(game.CurrentMapWidth, 10);
    const engine::Vector2 centre{7680.0f, 7680.0f};
    // The centre is 7.5 units of 1024 from the edge at 0 and half of width 10 is 5, so an offset
    // of at most 2.5 units keeps the area inside that edge.
    EXPECT_LE(std::abs(game.CurrentMapCenterPos.x - centre.x), 2.5f * 1024.0f);
    EXPECT_LE(std::abs(game.CurrentMapCenterPos.y - centre.y), 2.5f * 1024.0f);

    Run(30.0f);
    EXPECT_EQ(game.SafeWaitType, SafeType::Danger);
    EXPECT_FLOAT_EQ(game.SurviverTimeDown, 20.0f);
    Run(20.5f);
    EXPECT_EQ(game.SafeWaitType, SafeType::Wait) << "a new cycle after 60 s";
    Run(9.0f);
    EXPECT_EQ(game.SurvivalStage, 1);
    Run(0.5f);
    EXPECT_EQ(game.SurvivalStage, 2);
    const std::vector<Heard> expected = {{SafeAreaShowEventArgs::EventId, 10.0f},
                                         {SafeAreaReduceEventArgs::EventId, 40.0f},
                                         {SafeAreaShowEventArgs::EventId, 70.0f}};
    EXPECT_EQ(m_Heard, expected);
}

TEST_F(SurvivalGameTest, TheClockStandsStillWhileTheSnakesCanNotMove) {
    GameService& game = GameService::Instance();
    Run(5.0f);
    game.CanMove = false;
    Run(30.0f);
    EXPECT_EQ(game.SurvivalStage, 0);
    EXPECT_FLOAT_EQ(game.SurviverTimeDown, 5.0f);
    EXPECT_TRUE(m_Heard.empty());
    game.CanMove = true;
    // Five more moving seconds complete the 10 s, although m_Seconds reads 40 by then.
    Run(5.0f);
    EXPECT_EQ(game.SurvivalStage, 1);
}

TEST_F(SurvivalGameTest, AfterTheLastStageNothingMoreIsAnnouncedAndTheStageHolds) {
    // Stops one frame before 130 s, where a third announcement would fall; the four events so far
    // are those of 10, 40, 70 and 100 s.
    Run(129.5f);  // stage 2 announced at 70 s and shrunk from 100 s
    ASSERT_EQ(GameService::Instance().SurvivalStage, 2);
    ASSERT_EQ(m_Heard.size(), 4u);
    Run(70.0f);
    EXPECT_EQ(m_Heard.size(), 4u) << "no stage 3 is announced";
    EXPECT_EQ(GameService::Instance().SurvivalStage, 2) << "the stage holds at the last row";
    EXPECT_EQ(GameService::Instance().SafeWaitType, SafeType::Wait);
    EXPECT_FLOAT_EQ(GameService::Instance().SurviverTimeDown, 0.0f) << "no countdown to an event that never comes";
}

}  // namespace
}  // namespace qk::main
