// The battle's event classes carry distinct ids outside the notification and framework ranges.
#include <gtest/gtest.h>

#include <set>

#include "game/battle/GameStateChangeEventArgs.h"
#include "game/battle/ShowBottomHintEventArgs.h"

namespace qk::main {
namespace {

TEST(BattleEventIdTest, DistinctAndOutsideTheOtherRanges) {
    const int ids[] = {GameStateChangeEventArgs::EventId, ShowBottomHintEventArgs::EventId, GuideEventArgs::EventId};
    EXPECT_EQ(std::set<int>(std::begin(ids), std::end(ids)).size(), std::size(ids));
    for (int id : ids) EXPECT_LT(id, 0);
}

}  // namespace
}  // namespace qk::main
