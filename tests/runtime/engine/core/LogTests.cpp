// The log's fan-out: a line written from inside a subscriber, deeper than the nesting whose copies
// the log keeps, reaches every subscriber, and the outer line still reaches those after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

TEST(LogTest, NestedLinesAtAnyDepthReachEverySubscriberAndTheOuterLineGoesOn) {
    Log::SetConsoleLevel(LogType::Error);  // these lines are the test's, not for the console
    std::vector<std::string> first, last;
    const int nesting = Log::Subscribe([&first](std::string_view message, std::string_view, LogType) {
        first.emplace_back(message);
        if (message.size() < 7) Log::Info(std::string(message) + "+");  // six lines deep
    });
    const int after = Log::Subscribe([&last](std::string_view message, std::string_view, LogType) { last.emplace_back(message); });
    Log::Info("a");
    EXPECT_EQ(first, (std::vector<std::string>{"a", "a+", "a++", "a+++", "a++++", "a+++++", "a++++++"}));
    EXPECT_EQ(last, (std::vector<std::string>{"a++++++", "a+++++", "a++++", "a+++", "a++", "a+", "a"}))
        << "each line once, the deepest first";

    Log::Unsubscribe(nesting);
    Log::Info("b");
    EXPECT_EQ(first.size(), 7u) << "gone from the next line";
    EXPECT_EQ(last.back(), "b");
    Log::Unsubscribe(after);
    Log::SetConsoleLevel(LogType::Log);
}

}  // namespace
}  // namespace engine
