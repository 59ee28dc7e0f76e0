// The command line's rules that the parse alone decides: which battles take the fixed step.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/snake/CommandLine.h"

namespace snake {
namespace {

TEST(CommandLineTest, OnlyAHeadlessBattleOrTheOptionTakesTheFixedStep) {
    struct Case {
        std::vector<std::string_view> args;
        bool fixedStep;
    };
    const Case cases[] = {
        {{"--headless", "--battle", "endless", "--seconds", "5"}, true},
        {{"--battle", "endless", "--seconds", "5"}, false},
        {{"--battle", "team", "--seconds", "5", "--fixed-step"}, true},
        {{"--headless"}, false},
        {{"--fixed-step"}, true},
    };
    for (const Case& c : cases) {
        const ParseResult parsed = ParseCommandLine(c.args, "assets");
        ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options.fixedStep, c.fixedStep) << ::testing::PrintToString(c.args);
    }
}

}  // namespace
}  // namespace snake
