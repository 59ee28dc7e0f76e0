// The spawn marker through the real entity component: it stands at its whole-number scale for its time
// (at most 2 s), shrinks to 0.3 in 0.3 s and hides itself.
#include <gtest/gtest.h>

#include "game/battle/EntityShows.h"
#include "game/battle/SnakeSpawnData.h"
#include "game/battle/SnakeSpawnEntity.h"
#include "tests/game/battle/PropsTestWorld.h"

namespace qk::main {
namespace {

struct StandCase {
    const char* Name;
    float Time;   // s of the payload
    float Stand;  // s it stands before shrinking
};

class SnakeSpawnEntityTest : public ::testing::TestWithParam<StandCase>, protected testing::PropsTestWorld {};

TEST_P(SnakeSpawnEntityTest, StandsShrinksAndHidesItself) {
    const StandCase& c = GetParam();
    ASSERT_TRUE(Problems().empty()) << Problems().front();
    PreloadTemplates();
    const int id = EntityExtension::ShowSpawnEntity(
        m_Entities, SnakeSpawnData::Create(SnakeSpawnData::SpawnMarkerTypeId, {30.0f, 40.0f, 0.0f}, 81.7f, c.Time));
    auto* marker = dynamic_cast<SnakeSpawnEntity*>(m_Entities.GetEntity(id));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform().LocalScale(), engine::Vector3(81.0f, 81.0f, 1.0f));
    EXPECT_EQ(marker->transform().Position(), engine::Vector3(30.0f, 40.0f, 0.0f));

    RunSeconds(c.Stand - 0.05f);
    EXPECT_FALSE(marker->isDead);
    EXPECT_FLOAT_EQ(marker->transform().LocalScale().x, 81.0f);
    RunSeconds(0.2f);
    EXPECT_TRUE(marker->isDead);
    EXPECT_LT(marker->transform().LocalScale().x, 81.0f);
    EXPECT_FLOAT_EQ(marker->transform().LocalScale().z, 1.0f);
    RunSeconds(0.2f);
    EXPECT_FALSE(m_Entities.HasEntity(id));
    EXPECT_TRUE(m_Log.Errors().empty()) << m_Log.Errors().front();
}

const StandCase kStandCases[] = {
    {"ItsOwnTime", 1.2f, 1.2f},
    {"AtMostTwoSeconds", 5.0f, 2.0f},
};
INSTANTIATE_TEST_SUITE_P(Times, SnakeSpawnEntityTest, ::testing::ValuesIn(kStandCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace qk::main
