// The command line's rules that the parse alone decides: which battles take the fixed step, the page a
// form opens on, and the development options.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "app/snake/CommandLine.h"

namespace snake {
namespace {

// Feeds argument lists straight to ParseCommandLine and compares the outcome and options it
// returns, so no battle starts and no form opens. Each test walks a table of cases, and a failing
// row prints its arguments. What the crowd test expects depends on whether SNAKE_DEV_TOOLS is
// defined when it is compiled, so one table has to serve both builds.
TEST(CommandLineTest, OnlyAHeadlessBattleOrTheOptionTakesTheFixedStep) {
    struct Case {
        std::vector<std::string_view> args;
        bool fixedStep;
    };
    // Headless play and a battle must come together to bring the fixed step, so each alone gives
    // false, while --fixed-step is enough by itself.
    const Case cases[] = {
        {{"--headless", "--battle", "endless", "--seconds", "5"}, true},
        {{"--battle", "endless", "--seconds", "5"}, false},
        {{"--battle", "team", "--seconds", "5", "--fixed-step"}, true},
        {{"--headless"}, false},
        {{"--fixed-step"}, true},
    };
    for (const Case& c : cases) {
        const ParseResult parsed = ParseCommandLine(c.args, "assets");
        // The assertion leaves the test at a refused row, so options are compared only after a
        // successful parse.
        ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.error;
        EXPECT_EQ(parsed.options.fixedStep, c.fixedStep) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLineTest, AFormPageGoesWithAnOpenFormAndItsRange) {
    const struct {
        std::vector<std::string_view> args;
        // A form opened without a page reads -1, so refusal needs another marker. A typed -1 is
        // refused and cannot pass for the option left out.
        int page;  // -2: refused
    } cases[] = {
        {{"--open-form", "116", "--form-page", "4"}, 4},
        {{"--open-form", "116"}, -1},
        {{"--form-page", "0", "--open-form", "116"}, 0},
        {{"--form-page", "3"}, -2},
        {{"--open-form", "116", "--form-page", "10"}, -2},
        {{"--open-form", "116", "--form-page", "-1"}, -2},
    };
    for (const auto& c : cases) {
        const ParseResult parsed = ParseCommandLine(c.args, "assets");
        // Comparing two bools checks both directions: a refused row must be Invalid and an
        // accepted one must not be.
        EXPECT_EQ(parsed.outcome == ParseOutcome::Invalid, c.page == -2) << ::testing::PrintToString(c.args);
        if (c.page != -2) {
            EXPECT_EQ(parsed.options.formPage, c.page);
        }
    }
}

// The crowd options exist only in a build with the development tools; there they go with a battle and
// keep to their ranges.
TEST(CommandLineTest, TheCrowdOptionsAreDevelopmentOnes) {
    // The rows pin the AI count at both ends: 256 parses, 257 and 0 do not.
    const struct {
        std::vector<std::string_view> args;
        bool parsed;
    } cases[] = {
        {{"--battle", "endless", "--seconds", "5", "--ai", "128", "--segments", "148"}, true},
        {{"--battle", "endless", "--seconds", "5", "--ai", "256"}, true},
        {{"--battle", "endless", "--seconds", "5", "--ai", "257"}, false},
        {{"--battle", "endless", "--seconds", "5", "--ai", "0"}, false},
        {{"--battle", "endless", "--seconds", "5", "--segments", "0"}, false},
        {{"--ai", "8"}, false},
        {{"--segments", "9"}, false},
    };
    for (const auto& c : cases) {
        const ParseResult parsed = ParseCommandLine(c.args, "assets");
#ifdef SNAKE_DEV_TOOLS
        EXPECT_EQ(parsed.outcome == ParseOutcome::Run, c.parsed) << ::testing::PrintToString(c.args) << parsed.error;
#else
        // Without the tools even the rows marked true are refused.
        EXPECT_EQ(parsed.outcome, ParseOutcome::Invalid) << ::testing::PrintToString(c.args);
#endif
    }
#ifdef SNAKE_DEV_TOOLS
    const ParseResult crowd = ParseCommandLine(cases[0].args, "assets");
    // 128 and 148 differ, so swapped fields would show.
    EXPECT_EQ(crowd.options.battleAI, 128);
    EXPECT_EQ(crowd.options.battleSegments, 148);
#endif
}

}  // namespace
}  // namespace snake
