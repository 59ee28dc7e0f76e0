// The mini maps: world positions onto the map, the survival safe rectangle, the round map's circle and
// masks (tables); the round-robin sweep of traced marks; and on the shipped template, marks taken from
// and returned to the pool, buff marks by their record's serial, kill marks gone after 10 s.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/QKNotification.h"
#include "game/battle/GameBuffData.h"
#include "game/battle/MapService.h"
#include "game/battle_ui/MiniMapForm.h"
#include "game/battle_ui/MiniMapGeometry.h"
#include "game/battle_ui/TraceSweep.h"
#include "game/data/ConstantNotification.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "tests/game/battle_ui/HudTestWorld.h"
#include "tests/support/VectorExpect.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
using engine::Vector2;
using engine::Vector4;

// Checks the map's arithmetic and the sweep of moving marks from tables, then the form itself
// through the notifications the battle sends. A mark in play sits in one of three lists, for
// buffs, traced snakes or kills. When its use ends it goes to MarkPool, which is drawn on before
// the spares made at opening, and a new copy is made only when both are empty; the total count
// shows which happened. This helper compares to 0.001, as the tables give rounded values such as
// 66.667.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) { support::ExpectNear(actual, expected, what, 1e-3f); }

TEST(MiniMapGeometryTest, WorldPositionsScaleOntoTheMarkAreaWithoutClamping) {
    struct Case {
        Vector2 world, area, map, expected;
    };
    // A position is divided by the map's size and multiplied by the area's. 16000 / 15360 * 300 =
    // 312.5 lies past the edge and -1024 / 15360 * 200 = -13.333 before it; both stay as they are,
    // so hiding such marks is left to the caller.
    const Case cases[] = {
        {{7680, 7680}, {300, 300}, {15360, 15360}, {150, 150}},
        {{0, 0}, {300, 300}, {15360, 15360}, {0, 0}},
        {{16000, 0}, {300, 300}, {15360, 15360}, {312.5f, 0}},
        {{-1024, 15360}, {200, 100}, {15360, 15360}, {-13.333f, 100}},
        {{5000, 5000}, {300, 300}, {0, 0}, {0, 0}},  // no arena yet: everything at the corner
    };
    for (const Case& c : cases)
        ExpectNear(MiniMapGeometry::WorldToMiniPos(c.world, c.area, c.map), c.expected, "world to map");
}

TEST(MiniMapGeometryTest, TheSafeAreaIsPlacedByItsCentreAndSizedByItsTiles) {
    struct Case {
        Vector2 centre;
        int tilesX, tilesY;
        Vector2 area, expectedCentre, expectedSize;
    };
    // The centre scales like any position, the size by the share of the 15 tiles: 9 / 15 * 300 =
    // 180. In the last row the axes differ: 5 / 15 * 200 = 66.667 wide and 3 / 15 * 200 = 40 high.
    const Case cases[] = {
        {{7680, 7680}, 9, 9, {300, 300}, {150, 150}, {180, 180}},
        {{7680, 7680}, 15, 15, {300, 300}, {150, 150}, {300, 300}},
        {{3072, 12288}, 5, 3, {200, 200}, {40, 160}, {66.667f, 40}},
    };
    for (const Case& c : cases) {
        const MiniMapGeometry::SafeRect safe =
            MiniMapGeometry::SafeAreaRect(c.centre, c.tilesX, c.tilesY, 15, 15, c.area, {15360, 15360});
        ExpectNear(safe.Center, c.expectedCentre, "centre");
        ExpectNear(safe.Size, c.expectedSize, "size");
    }
}

TEST(MiniMapGeometryTest, TheRoundMapsCircleAndItsMasks) {
    struct Inside {
        Vector2 at;
        bool inside;
    };
    // The circle has its centre at (150, 150) and a radius of 150. A distance of exactly 150 is
    // inside, as at (150, 0). (260, 260) is about 155.6 away and so outside, though well within
    // the square.
    for (const Inside& c : {Inside{{0, 0}, false}, Inside{{150, 10}, true}, Inside{{150, 0}, true}, Inside{{300, 150}, true},
                            Inside{{260, 260}, false}, Inside{{150, 150}, true}})
        EXPECT_EQ(MiniMapGeometry::InsideMapCircle(c.at, 150.0f), c.inside) << c.at.x << "," << c.at.y;

    struct Mask {
        Vector2 centre;
        float diameter;
        Vector4 expected;
    };
    // The input is a diameter, the result's z a radius: 2048 / 2 = 1024, and 1024 / 15360 * 300 =
    // 20. x and y hold the centre on the map.
    for (const Mask& c : {Mask{{7680, 7680}, 15360, {150, 150, 150, 0}}, Mask{{3840, 11520}, 2048, {75, 225, 20, 0}},
                          Mask{{0, 0}, 0, {0, 0, 0, 0}}}) {
        const Vector4 mask = MiniMapGeometry::MaskCircle(c.centre, c.diameter, {300, 300}, {15360, 15360});
        EXPECT_NEAR(mask.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(mask.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(mask.z, c.expected.z, 1e-3f) << "the radius scales as the marks do";
        EXPECT_EQ(mask.w, 0.0f);
    }
}

TEST(TraceSweepTest, EachMarkMovesOnceEveryTenFramesInTurn) {
    // Counts below, at and above ten, most of them no divisor of it, so that the moves cannot be
    // spread evenly over the frames: with 3 marks most frames move none, with 13 some must move
    // more than one.
    for (const int count : {1, 3, 7, 10, 13, 25}) {
        SCOPED_TRACE(count);
        TraceSweep sweep;
        std::vector<int> moves;
        // One sweep runs through three loops, so the turn has to carry over from one loop to the
        // next. With 7 marks that makes 21 moves, and the eighth is mark 0 again.
        for (int frame = 0; frame < TraceSweep::LoopFrame * 3; ++frame) sweep.Step(count, [&](int i) { moves.push_back(i); });
        ASSERT_EQ(static_cast<int>(moves.size()), count * 3) << "exactly n moves per ten frames";
        for (std::size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(moves[i], static_cast<int>(i) % count) << "round robin";
    }
}

TEST(TraceSweepTest, RemovingAMarkKeepsTheSweepOnItsNextMark) {
    struct Case {
        int index, removed, remaining, expected;
    };
    // The remaining count is taken after the removal. In the first row there were five marks with
    // number 3 next; removing number 1 shifts the later ones down, so the same mark is now number
    // 2.
    const Case cases[] = {
        {3, 1, 4, 2},  // before the next mark: the same mark is next
        {3, 3, 4, 3},  // the next mark itself: its successor moves into its slot
        {4, 4, 4, 0},  // the next mark was the last: wrap to the first
        {2, 4, 4, 2},  // after it: nothing changes
        {0, 0, 0, 0},  // the list is empty
    };
    for (const Case& c : cases) {
        TraceSweep sweep;
        sweep.TraceIndex = c.index;
        sweep.Removed(c.removed, c.remaining);
        EXPECT_EQ(sweep.TraceIndex, c.expected) << c.index << " remove " << c.removed;
    }
}

class MiniMapFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tutorial and mode are set before the form opens, so that it opens on them.
        testing::HudTestWorld::PastTutorial();
        GameService::Instance().SetCurrentMode(GameMode::Endless);
        m_World.Forms().Open(UIFormId::MiniMapForm);
        m_Map = dynamic_cast<MiniMapForm*>(m_World.Forms().Form(UIFormId::MiniMapForm));
        ASSERT_NE(m_Map, nullptr);
    }
    void TearDown() override {
        // The fixture keeps every record it created and gives each back to the reference pool
        // once.
        for (GameBuffData* data : m_Buffs) appfw::ReferencePool::Release(data);
    }
    // The list holds pointers, so a returned reference stays good when the list grows. The serial
    // is the key under which the form files the mark.
    GameBuffData& Buff(Vector2 at, int serial) {
        m_Buffs.push_back(GameBuffData::Create(at, 1, serial));
        return *m_Buffs.back();
    }
    // The notification is handled before this returns, so the tests check the marks without
    // running a frame. The payload is untyped and has to carry what the key expects: a pointer to
    // the record for a buff, an entity number for a kill.
    static void Notify(int id, std::string_view key, std::any payload) { QKNotification::PushNow(nullptr, id, key, std::move(payload)); }

    testing::HudTestWorld m_World;
    MiniMapForm* m_Map = nullptr;
    std::vector<GameBuffData*> m_Buffs;
};

TEST_F(MiniMapFormTest, BuffMarksComeFromAndGoBackToThePool) {
    ASSERT_EQ(m_Map->TraceEntity.size(), 1u) << "the player's mark from the opening on";
    EXPECT_EQ(m_Map->TraceEntity.front()->EntityId, PlayerService::Instance().PlayerEntityID);
    EXPECT_FALSE(m_Map->TraceEntity.front()->Shown()) << "no snake of the player yet: nothing to mark on the map";
    // The number of all marks made so far, in play or not. While it stays the same, marks are
    // being reused.
    const int baseline = m_Map->MarkCount();
    GameBuffData& first = Buff({7680, 7680}, 9001);
    Notify(Notice::EventId_RefreshBuff, Notice::AddBuff, &first);
    Notify(Notice::EventId_RefreshBuff, Notice::AddBuff, &first);
    ASSERT_EQ(m_Map->Marks.count(9001), 1u) << "a buff added twice keeps one mark";
    EXPECT_EQ(m_Map->MarkCount(), baseline) << "a spare made on opening, no copy in play";
    // (7680, 7680) is half of an arena of 15360, so the mark belongs at half the map's size.
    ExpectNear(m_Map->Marks.at(9001)->Position(), m_Map->mItemRectSize * 0.5f, "the arena's centre is the map's");

    Notify(Notice::EventId_RefreshBuff, Notice::RemoveBuff, &first);
    EXPECT_EQ(m_Map->Marks.count(9001), 0u);
    EXPECT_EQ(m_Map->MarkPool.size(), 1u);
    // Noted after the removal, when one mark is in the pool and the spares are untouched, so the
    // next buff shows which of the two is drawn on first.
    const std::size_t spares = m_Map->m_SpareMarks.size();
    GameBuffData& second = Buff({100, 100}, 9002);
    Notify(Notice::EventId_RefreshBuff, Notice::AddBuff, &second);
    EXPECT_EQ(m_Map->m_SpareMarks.size(), spares) << "the pooled mark is taken again before a spare";
    EXPECT_EQ(m_Map->MarkCount(), baseline);
    EXPECT_TRUE(m_Map->MarkPool.empty());

    // A kill mark is put up first, so that the clearing has something it must leave alone.
    Notify(Notice::EventId_MiniMap, Notice::AddKillMark, 4242);
    Notify(Notice::EventId_RefreshBuff, Notice::ClearBuff, {});
    EXPECT_TRUE(m_Map->Marks.empty());
    EXPECT_EQ(m_Map->TraceKillEntity.size(), 1u) << "clearing the buffs leaves kill marks";
    EXPECT_EQ(m_Map->TraceEntity.size(), 1u) << "and the player's mark";
}

TEST_F(MiniMapFormTest, TheOpeningMakesTheMarksOfABusyMomentAheadAndABurstBeyondThemStillGetsMarks) {
    const int made = m_Map->MarkCount();
    // A lower bound: one mark for the player, one for each buff of the battle and the two fixed
    // reserves.
    EXPECT_GE(made, 1 + MapService::Instance().BattleBuffCount() + MiniMapForm::SpareKillMarks + MiniMapForm::SpareDroppedMarks);
    // Taken before the loop, because each kill uses up a spare. The pool is empty here, so nothing
    // else could serve them.
    const int spares = static_cast<int>(m_Map->m_SpareMarks.size());
    for (int i = 0; i < spares; ++i) Notify(Notice::EventId_MiniMap, Notice::AddKillMark, 100 + i);
    EXPECT_EQ(m_Map->MarkCount(), made) << "kills in play take the spares";
    // Now pool and spares are both empty, which is the one case here that makes a new mark.
    Notify(Notice::EventId_MiniMap, Notice::AddKillMark, 999);
    EXPECT_EQ(m_Map->MarkCount(), made + 1) << "past them a mark is still made";
    EXPECT_EQ(static_cast<int>(m_Map->TraceKillEntity.size()), spares + 1);
}

TEST_F(MiniMapFormTest, KillMarksStayTenSecondsAndTheFormReturnsEveryMarkOnClose) {
    Notify(Notice::EventId_MiniMap, Notice::AddKillMark, 4242);
    m_World.Seconds(5.0f);
    // The same number a second time gets a mark of its own, unlike a buff added twice, and each
    // mark keeps its own time.
    Notify(Notice::EventId_MiniMap, Notice::AddKillMark, 4242);
    ASSERT_EQ(m_Map->TraceKillEntity.size(), 2u);
    EXPECT_EQ(m_Map->TraceKillEntity.front()->MarkType, MiniMapItem::KillMark);
    // The first mark is now 10.2 s old and the second 5.2 s. After the next 5 s the second is 10.2
    // s old and goes too.
    m_World.Seconds(5.2f);
    ASSERT_EQ(m_Map->TraceKillEntity.size(), 1u) << "the first kill's mark went at 10 s, the second's stays";
    m_World.Seconds(5.0f);
    EXPECT_TRUE(m_Map->TraceKillEntity.empty());
    EXPECT_EQ(m_Map->MarkPool.size(), 2u);

    // Ordinary traced marks would go with this notice; the player's is the exception and stays.
    Notify(Notice::EventId_MiniMap, Notice::RemoveMark, PlayerService::Instance().PlayerEntityID);
    ASSERT_EQ(m_Map->TraceEntity.size(), 1u) << "the player's mark stays when his snake goes";
    // Puts a kill mark in play beside the player's, so that the closing has marks to return from
    // both lists.
    Notify(Notice::EventId_MiniMap, Notice::AddKillMark, 77);
    const int copies = m_Map->MarkCount();
    UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::MiniMapForm);
    m_World.Frames(1);
    EXPECT_TRUE(m_Map->TraceEntity.empty());
    EXPECT_TRUE(m_Map->TraceKillEntity.empty());
    // Pool and spares together must equal the number made: a smaller sum means a mark was lost, a
    // larger one that it was returned twice.
    EXPECT_EQ(static_cast<int>(m_Map->MarkPool.size() + m_Map->m_SpareMarks.size()), copies)
        << "every mark is back in the pool or still spare";
    // A mark must be hidden when it goes back, or it would stay on the map while waiting for its
    // next use.
    for (const MiniMapItem* mark : m_Map->MarkPool) EXPECT_FALSE(mark->Shown());
}

}  // namespace
}  // namespace qk::main
