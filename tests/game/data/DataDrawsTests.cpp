// The guarded draws over table data and the rows' safe readings: thin or bad data gives "nothing"
// (-1, null, 0, empty), never an index past the end, a division by a zero sum or an exception.
#include <gtest/gtest.h>

#include "game/data/DataDraws.h"
#include "game/data/tables/QKFaceInfo.h"
#include "game/data/tables/QKNewExpressionInfo.h"
#include "game/data/tables/QKParamInfo.h"
#include "game/data/tables/QKRankInfo.h"
#include "runtime/engine/math/Random.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace qk::main {
namespace {

// Reads one tab-separated line, in which the cell before the first tab is the mark and the next
// one the Id. It uses EXPECT because GoogleTest's ASSERT macros only work in functions that return
// void.
template <class Row>
Row Parse(std::string_view line) {
    Row row;
    EXPECT_TRUE(row.ParseDataRow(line, nullptr)) << line;
    return row;
}

TEST(DataDraws, WeightedIndexFollowsTheRunningSum) {
    const std::vector<int> weights = {3, 0, 5, -4, 2};
    // A second stream with the same seed foretells the number that the draw will use. This ties
    // WeightedIndex to a single Range(0, total) call; another way of drawing would fail here even
    // if its odds were right.
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        engine::RandomStream expected(seed);
        const int drawn = expected.Range(0, 10);  // the positive weights sum to 10
        // The running sums over the positive weights are 3, 3, 8, 8, 10: a draw of 0 to 2 gives
        // index 0, 3 to 7 gives 2, and from 8 up gives 4. Indices 1 and 3, with weights 0 and -4,
        // cannot come out.
        const int index = drawn < 3 ? 0 : drawn < 8 ? 2 : 4;
        // The shared generator is seeded right before the draw, so that its first number is the
        // one predicted above.
        engine::Random::InitState(seed);
        EXPECT_EQ(DataDraws::WeightedIndex(weights), index) << "seed " << seed;
    }
}

TEST(DataDraws, NothingToDraw) {
    EXPECT_EQ(DataDraws::WeightedIndex({}), -1);
    EXPECT_EQ(DataDraws::WeightedIndex(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(DataDraws::WeightedIndex(std::vector<int>{-5, 0}), -1);
    // These weights sum to 2147483648, one more than a 32-bit int holds; the answer is -1 and not
    // an index from a wrapped sum.
    EXPECT_EQ(DataDraws::WeightedIndex(std::vector<int>{2147483647, 1}), -1);
    EXPECT_EQ(DataDraws::UniformIndex(0), -1);
    EXPECT_EQ(DataDraws::UniformItem(std::vector<int>{}), nullptr);
    // The weight function would give 1, but there is no row to call it on, so the result is null.
    EXPECT_EQ(DataDraws::WeightedRow(std::vector<const QKParamInfo*>{}, [](const QKParamInfo&) { return 1; }), nullptr);
}

TEST(DataDraws, ExpressionAnimations) {
    // A row that was never parsed has no names to draw from and gives the empty text.
    EXPECT_EQ(QKNewExpressionInfo().RandomDeadAnimation(), "");
    const auto head = Parse<QKNewExpressionInfo>("\t101\t\tIdle\tEat\tHit1|Hit2\tSpree\tChew\tWin\t\tSnakeFace_101");
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        const std::string_view dead = head.RandomDeadAnimation();
        EXPECT_TRUE(dead == "Hit1" || dead == "Hit2") << dead;
        // With a single name in the cell, each seed must give that name.
        EXPECT_EQ(head.RandomKillAnimation(), "Win");
    }
}

TEST(DataDraws, RankSeasonSkinAndStageWeights) {
    const std::string rest = "\ttrue\t0\t0\t100\t1\t5\t1\t2\t3\t4\t5";  // IsShow .. RankAI5
    const auto rank = [&](std::string_view advanced) {
        return Parse<QKRankInfo>("\t3\t\t3\tGold\t500\t1000\t[]\t" + std::string(advanced) + rest);
    };
    // Seasons go round by three: season 4 reads position 4 mod 3 = 1, which is 34. The cycle does
    // not follow the list's length, since "33" alone gives 0 for season 1 and not 33. A negative
    // season, an empty piece and a piece that is no number give 0 too.
    const struct {
        const char* advanced;
        int season;
        int skin;
    } cases[] = {
        {"33|34|35", 0, 33}, {"33|34|35", 2, 35}, {"33|34|35", 4, 34}, {"33|34|35", -1, 0}, {"", 0, 0},
        {"33", 1, 0},        {"33||35", 1, 0},    {"x|34", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rank(c.advanced).SeasonRewardSkin(c.season), c.skin) << c.advanced << " season " << c.season;
    }
    const QKRankInfo weights = rank("");
    // Entry stage + 1 belongs to the stage, from -1 to 6. Stages below 1 use the weights of stage
    // 1, and those above 5 the weights of stage 5.
    const std::vector<int>* expected[] = {&weights.RankAI1(), &weights.RankAI1(), &weights.RankAI1(),
                                          &weights.RankAI2(), &weights.RankAI3(), &weights.RankAI4(),
                                          &weights.RankAI5(), &weights.RankAI5()};
    for (int stage = -1; stage <= 6; ++stage) {
        // Compares addresses, so RankAI has to return a reference to the row's own list and not a
        // copy.
        EXPECT_EQ(&weights.RankAI(stage), expected[stage + 1]) << "stage " << stage;
    }
}

TEST(DataDraws, ParameterIntegers) {
    const struct {
        const char* value;
        bool read;
    } cases[] = {{"30000", true}, {" 12 ", true}, {"", false}, {"3.5", false}, {"Snake_Body", false}};
    for (const auto& c : cases) {
        // Starts at -1 to show that a failed read leaves the caller's value untouched.
        int value = -1;
        EXPECT_EQ(Parse<QKParamInfo>("\t1003\t\t" + std::string(c.value)).TryGetInt(value), c.read) << c.value;
        // std::stoi runs only for the readable cases, as it throws on a text such as "Snake_Body";
        // it skips the leading space of " 12 " and stops at the trailing one.
        EXPECT_EQ(value, c.read ? std::stoi(c.value) : -1) << c.value;
    }
}

TEST(DataDraws, FaceRowsShowAtMostSixVariantsAndReadBadModelIdsAsZero) {
    // The limit of six applies to the variants shown and not to the model ids: in the first case
    // ModelIdAt(6) still gives the seventh id, 6.
    const struct {
        const char* icons;
        const char* models;
        int cellVariants;
        std::vector<int> modelIds;  // at 0, 1, 2, 6
        bool logged;
    } cases[] = {
        {"1|2|3|4|5|6|7", "0|1|2|3|4|5|6", 6, {0, 1, 2, 6}, false},
        {"1|2|3", "4|5|6", 3, {4, 5, 6, 0}, true},       // short: three icons, and a warning
        {"1|2|3|4|5|6", "0|x|2", 6, {0, 0, 2, 0}, true},  // no number, and too few ids
        {"", "", 0, {0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icons);
        // Must exist before the row is parsed, so that a warning logged during parsing is counted.
        appfw::testing::LogCapture log;
        const auto row = Parse<QKFaceInfo>("\t105\t\tName\tFace/ui_Face_105_\t" + std::string(c.icons) + "\t" +
                                           c.models + "\t200\ttrue");
        EXPECT_EQ(row.CellVariantCount(), c.cellVariants);
        EXPECT_EQ((std::vector<int>{row.ModelIdAt(0), row.ModelIdAt(1), row.ModelIdAt(2), row.ModelIdAt(6)}), c.modelIds);
        EXPECT_EQ(row.ModelIdAt(-1), 0);
        // Exactly one warning for a bad row, even in the third case with its two faults, and none
        // added by the ModelIdAt calls above.
        EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), c.logged ? 1u : 0u);
    }
}

}  // namespace
}  // namespace qk::main
