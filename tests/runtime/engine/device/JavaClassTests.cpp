// The Java call bridge on the desktop: stand-ins see the calls with their typed arguments and answer
// typed results; without a stand-in calls answer Java's defaults and are logged once per class.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/device/JavaClass.h"
#include "tests/support/LogRecorder.h"

namespace engine {
namespace {

// Java calls are answered here by handlers registered under a class name, and the handler's record
// shows what the bridge passed on. The fixture turns each JavaCall into a SeenCall and picks the
// answer from a list that a test can fill after installing the handler. A handler answers only
// while its registration object lives, so tests keep that object in a local. The last test
// registers nothing and watches the log instead.
struct SeenCall {
    std::string Method;
    std::vector<JavaArgument> Arguments;
    JavaType ResultType;
};

// A stand-in that records every call and answers from a table by method name.
class StandIn : public testing::Test {
protected:
    JavaStandInRegistration Install(const std::string& className) {
        return JavaBridge::Register(className, [this](const JavaCall& call) {
            // The call is copied into an owned string and vector, so the tests can inspect it
            // after the call has returned.
            calls.push_back(
                {std::string(call.Method), {call.Arguments.begin(), call.Arguments.end()}, call.ResultType});
            // The first entry with the method's name wins. A method without an entry gets an empty
            // JavaResult, which the caller sees as its type's default.
            for (const auto& [method, answer] : answers)
                if (call.Method == method) return answer;
            return JavaResult{};
        });
    }

    std::vector<SeenCall> calls;
    std::vector<std::pair<std::string, JavaResult>> answers;
};

TEST_F(StandIn, ReceivesTypedArgumentsAndAnswersTypedResults) {
    const auto registration = Install("com.example.Base");
    answers = {{"checkAd", true}, {"getVersionCode", 42}, {"getTime", std::int64_t{1} << 40},
               {"getScale", 1.5f}, {"customMethodByString", std::string("uid-7")}};
    const JavaClass base("com.example.Base");

    base.CallStatic("showAd", 2, "place", 10, 20);
    EXPECT_TRUE(base.CallStatic<bool>("checkAd", 1, std::string("p1")));
    EXPECT_EQ(base.CallStatic<int>("getVersionCode"), 42);
    // 1 << 40 does not fit in 32 bits, so a result narrowed to int on the way would fail here.
    EXPECT_EQ(base.CallStatic<std::int64_t>("getTime", 7L), std::int64_t{1} << 40);
    EXPECT_EQ(base.CallStatic<float>("getScale", false), 1.5f);
    EXPECT_EQ(base.CallStatic<std::string>("customMethodByString", "GetUserId", "0"), "uid-7");
    const JavaThrowable error{"Boom:bad", {{"Game", "Update", "Game.cs", 12}}};
    base.CallStatic("logException", error);

    // The count is asserted first because the lines below index into the list: calls[0] is showAd
    // and calls[6] is logException.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].Method, "showAd");
    EXPECT_EQ(calls[0].Arguments, (std::vector<JavaArgument>{2, std::string("place"), 10, 20}));
    EXPECT_EQ(calls[0].ResultType, JavaType::Void);
    EXPECT_EQ(calls[1].ResultType, JavaType::Boolean);
    EXPECT_EQ(calls[2].Arguments.size(), 0u);
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(calls[3].Arguments[0]));  // a long stays a long
    EXPECT_EQ(calls[3].ResultType, JavaType::Long);
    EXPECT_TRUE(std::holds_alternative<bool>(calls[4].Arguments[0]));
    EXPECT_EQ(calls[5].ResultType, JavaType::String);
    EXPECT_EQ(std::get<JavaThrowable>(calls[6].Arguments[0]), error);
}

TEST_F(StandIn, WrongOrMissingAnswerGivesTheDefault) {
    const auto registration = Install("com.example.Base");
    // A string holding digits is still a String: it is not parsed into 42, so the int call gives 0
    // and logs one error naming both types.
    answers = {{"getVersionCode", std::string("42")}};
    support::LogRecorder log;
    const JavaClass base("com.example.Base");
    EXPECT_EQ(base.CallStatic<int>("getVersionCode"), 0);
    EXPECT_FALSE(base.CallStatic<bool>("isVisitor"));  // no answer: a default without complaint
    const std::vector<std::string> errors = log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("com.example.Base.getVersionCode answered String where int"), std::string::npos)
        << errors[0];
}

TEST_F(StandIn, LatestRegistrationAnswersUntilItEnds) {
    auto outer = JavaBridge::Register("com.example.Project", [](const JavaCall&) { return JavaResult{1}; });
    {
        auto inner = Install("com.example.Project");
        JavaObject project("com.example.Project");
        EXPECT_EQ(project.CallStatic<int>("getVersionCode"), 0);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].Method, "<init>");  // the object's construction reaches the stand-in
    }
    EXPECT_EQ(JavaClass("com.example.Project").CallStatic<int>("getVersionCode"), 1);
    outer.Reset();
    EXPECT_EQ(JavaClass("com.example.Project").CallStatic<int>("getVersionCode"), 0);
}

TEST(JavaBridge, WithoutStandInCallsAnswerDefaultsAndLogOncePerClass) {
    std::vector<std::string> lines;
    const int token = Log::Subscribe([&](std::string_view m, std::string_view, LogType) {
        // Other log lines are ignored, so only those naming this class count.
        if (m.find("com.example.Absent") != std::string_view::npos) lines.emplace_back(m);
    });
    const JavaClass absent("com.example.Absent");
    absent.CallStatic("initSdk", 1);
    EXPECT_FALSE(absent.CallStatic<bool>("isIphoneX"));
    EXPECT_EQ(absent.CallStatic<int>("getVersionCode"), 0);
    EXPECT_EQ(absent.CallStatic<std::int64_t>("getTime"), 0);
    EXPECT_EQ(absent.CallStatic<float>("getScale"), 0.0f);
    EXPECT_EQ(absent.CallStatic<std::string>("getChannel"), "");
    // The subscriber writes to a local vector, so it is removed before the ASSERT below, which can
    // leave the test early.
    Log::Unsubscribe(token);
    ASSERT_EQ(lines.size(), 1u);
    // Six calls were made, and the single line names the first of them.
    EXPECT_NE(lines[0].find("initSdk"), std::string::npos);
}

}  // namespace
}  // namespace engine
