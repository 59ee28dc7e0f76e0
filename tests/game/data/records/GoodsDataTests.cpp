// Reward cells and goods counts: the doubled quotes of table cells, cell order, and counts whose member
// names must be goods ids.
#include <gtest/gtest.h>

#include "framework/core/MapperJsonHelper.h"
#include "game/data/records/GoodsData.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

// In a table cell a quote is written twice, so the parser has to read {""gid"":11003} as
// {"gid":11003}.
TEST(GoodsData, ARewardCellWithDoubledQuotesGivesItsItemsInCellOrder) {
    const std::vector<GoodsData> rewards =
        GoodsData::ParseRewardText(R"([{""gid"":11003,""nums"":2},{""gid"":11001,""nums"":150}])");
    ASSERT_EQ(rewards.size(), 2u);
    // 11003 stays ahead of 11001, so the items are not sorted by id.
    EXPECT_EQ(rewards[0].gid, 11003);
    EXPECT_EQ(rewards[0].nums, 2);
    EXPECT_EQ(rewards[1].gid, 11001);
    EXPECT_EQ(rewards[1].nums, 150);

    EXPECT_TRUE(GoodsData::ParseRewardText("[]").empty());
    test::LogRecorder log;
    // A gid that is not a number gives an empty list and a warning, so a caller sees the same
    // result as for an empty cell.
    EXPECT_TRUE(GoodsData::ParseRewardText(R"([{""gid"":""coins""}])").empty());
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "reward text"));
}

TEST(GoodsCounts, CountsAreStoredByGoodsIdInIdOrder) {
    const char* const saved = R"({"11001":300,"11002":1,"11003":1,"11004":1,"11014":25})";
    const std::optional<GoodsCounts> read = MapperJsonHelper::ToObject<GoodsCounts>(saved);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Get(11014), 25);
    EXPECT_EQ(MapperJsonHelper::ToJson(*read), saved);

    // Starting already holds 11002, 11003 and 11004 at 1 each. 11014 is set before 11001, yet the
    // text comes out in id order.
    GoodsCounts counts = GoodsCounts::Starting();
    counts.Set(11014, 5);
    counts.Set(11001, 260);
    EXPECT_EQ(MapperJsonHelper::ToJson(counts), R"({"11001":260,"11002":1,"11003":1,"11004":1,"11014":5})");
    // An id that was never set reads as 0.
    EXPECT_EQ(counts.Get(11006), 0);
    EXPECT_EQ(MapperJsonHelper::ToJson(GoodsCounts{}), "{}");
}

}  // namespace
}  // namespace qk::main
