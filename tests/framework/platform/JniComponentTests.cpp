// The Android bridge as the Java side sees it: each operation's class, static method, arguments in
// order and the answers read back, through stand-ins registered for the two Java classes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "framework/platform/JniComponent.h"
#include "framework/platform/PlatformComponentBase.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::test {
namespace {

// Strings are quoted so that the text '3' differs from the number 3 and an empty argument still
// shows as ''.
std::string ArgumentText(const engine::JavaArgument& argument) {
    return std::visit(
        [](const auto& value) -> std::string {
            using V = std::decay_t<decltype(value)>;
            // bool needs its own branch, since std::to_string would turn it into 1 or 0.
            if constexpr (std::is_same_v<V, bool>) return value ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>) return "'" + value + "'";
            else if constexpr (std::is_same_v<V, engine::JavaThrowable>) return "Throwable(" + value.Message + ")";
            else return std::to_string(value);
        },
        argument);
}

// Both Java classes answered by one recorder: "project.method(args)" or "base.method(args)".
class JniComponentTest : public ::testing::Test {
protected:
    JniComponentTest() {
        m_Project = engine::JavaBridge::Register("com.example.Project", Recorder("project"));
        m_Base = engine::JavaBridge::Register(std::string(JniComponent::BaseClassName), Recorder("base"));
    }

    engine::JavaStandIn Recorder(std::string side) {
        return [this, side](const engine::JavaCall& call) -> engine::JavaResult {
            // Constructor calls are answered but not recorded, so the expected lists hold method
            // calls alone.
            if (call.Method == "<init>") return {};
            std::string text = side + "." + std::string(call.Method) + "(";
            for (std::size_t i = 0; i < call.Arguments.size(); ++i) {
                text += (i ? "," : "") + ArgumentText(call.Arguments[i]);
            }
            m_Calls.push_back(text + ")");
            // The recorded text shows just a throwable's message, so the whole object is kept for
            // the tests that look at its frames. The check for arguments guards the access to
            // index 0.
            if (!call.Arguments.empty()) {
                if (const auto* throwable = std::get_if<engine::JavaThrowable>(&call.Arguments[0]))
                    m_Thrown = *throwable;
            }
            // The answer depends on the result type alone. A test that gets true, 42 or "answer"
            // back thus knows that the bridge asked for the right type and passed the value on.
            switch (call.ResultType) {
                case engine::JavaType::Boolean: return true;
                case engine::JavaType::Int: return 42;
                case engine::JavaType::String: return std::string("answer");
                default: return {};
            }
        };
    }

    LogRecorder m_Log;
    std::vector<std::string> m_Calls;
    engine::JavaThrowable m_Thrown;
    engine::JavaStandInRegistration m_Project;
    engine::JavaStandInRegistration m_Base;
    JniComponent m_Bridge{"com.example.Project"};
};

struct BridgeCall {
    const char* Name;
    std::function<std::string(JniComponent&)> Call;  // the answer as text, "" for none
    const char* Seen;
    const char* Answer = "";
};

// For CheckAd, the reward video type is sent as 4, the recorder notes base.checkAd(4,'sp01') and
// answers true for a Boolean result, which the lambda turns into "true". CopyToClipboard and
// ExitGame have no Java method of their own: both go through customMethod with the action's name
// as first argument.
const BridgeCall kCalls[] = {
    {"InitSdk", [](JniComponent& j) { j.InitSdk(3); return ""; }, "project.initSdk(3)"},
    {"Vibrate", [](JniComponent& j) { j.Vibrate(100); return ""; }, "project.vibrate(100)"},
    {"Login", [](JniComponent& j) { j.Login(1); return ""; }, "project.onLogin(1)"},
    {"IsVisitor", [](JniComponent& j) { return j.IsVisitor() ? "true" : "false"; }, "project.isVisitor()", "true"},
    {"GetChannel", [](JniComponent& j) { return j.GetChannel(); }, "base.getChannel()", "answer"},
    {"CheckAd", [](JniComponent& j) { return j.CheckAd(AdsType::AT_RewardVideo, "sp01") ? "true" : "false"; },
     "base.checkAd(4,'sp01')", "true"},
    {"ShowAd", [](JniComponent& j) { j.ShowAd(AdsType::AT_RewardVideo, "sp01", 5, 6, 7); return ""; },
     "base.showAd(4,'sp01',5,6,7)"},
    {"CloseAd", [](JniComponent& j) { j.CloseAd(8); return ""; }, "base.closeAd(8)"},
    {"ShowConfigAd", [](JniComponent& j) { j.ShowConfigAd("{}"); return ""; }, "base.ShowConfigAd('{}')"},
    {"Purchase", [](JniComponent& j) { j.Purchase("coin_pack_1"); return ""; }, "base.purchase('coin_pack_1')"},
    {"ToShare", [](JniComponent& j) { j.ToShare("t", "c", "u"); return ""; }, "project.toShare('t','c','u')"},
    {"OnEventCount", [](JniComponent& j) { j.OnEventCount("e", "{}"); return ""; }, "base.onEventCount('e','{}')"},
    {"CopyToClipboard", [](JniComponent& j) { j.CopyToClipboard("x"); return ""; },
     "base.customMethod('copyTextToClipboard','x')"},
    {"ExitGame", [](JniComponent& j) { j.ExitGame(); return ""; }, "base.customMethod('ExitGame','')"},
    {"GetVersionCode", [](JniComponent& j) { return std::to_string(j.GetVersionCode()); }, "project.getVersionCode()",
     "42"},
    {"CustomMethodByString", [](JniComponent& j) { return j.CustomMethodByString("GetDeviceLevel", ""); },
     "base.customMethodByString('GetDeviceLevel','')", "answer"},
    {"ProjectAction", [](JniComponent& j) { j.CustomProjectMethod("showLandAd", "4|sp01"); return ""; },
     "project.showLandAd('4|sp01')"},
    {"ProjectQuery", [](JniComponent& j) { return j.CustomProjectMethodByString("GetUserId", "0"); },
     "project.GetUserId('0')", "answer"},
};

class JniCallTest : public JniComponentTest, public ::testing::WithParamInterface<BridgeCall> {};

TEST_P(JniCallTest, ReachesTheJavaSideAsExpected) {
    const BridgeCall& c = GetParam();
    EXPECT_EQ(c.Call(m_Bridge), c.Answer);
    // The expected list has one entry, so a bridge operation that makes a second Java call fails
    // too.
    EXPECT_EQ(m_Calls, std::vector<std::string>{c.Seen});
}

INSTANTIATE_TEST_SUITE_P(Calls, JniCallTest, ::testing::ValuesIn(kCalls),
                         [](const auto& info) { return std::string(info.param.Name); });

// Actions and queries are checked separately. GetUserId passes as a query in the table above but
// is refused as an action, and showLandAd the other way round. Each of the three refusals logs one
// error, and a refused query returns an empty text.
TEST_F(JniComponentTest, NamesOutsideTheGamesProjectMethodsAreNotSent) {
    m_Bridge.CustomProjectMethod("deleteEverything", "x");
    m_Bridge.CustomProjectMethod("GetUserId", "0");  // a query, not an action
    EXPECT_EQ(m_Bridge.CustomProjectMethodByString("showLandAd", "4|sp01"), "");
    EXPECT_TRUE(m_Calls.empty());
    EXPECT_EQ(m_Log.Count(engine::LogType::Error), 3);
}

TEST_F(JniComponentTest, VendorIdAndUserAgentAreEmptyWithoutACall) {
    // The recorder would answer a text query with "answer", so an empty result also shows that no
    // Java value came back.
    EXPECT_EQ(m_Bridge.GetIDFVAndUA(), "");
    EXPECT_TRUE(m_Calls.empty());
}

TEST_F(JniComponentTest, AnExceptionReportCarriesTheNameReasonAndFrames) {
    m_Bridge.RecordCustomException(
        "NullReferenceException", "Object reference not set",
        "QK.Main.HomeForm.OnOpen (System.Object userData) (at Assets/Scripts/HomeForm.cs:42)\n"
        "QK.Main.UIExtension.OpenUIForm (System.Int32 id) (at Assets/Scripts/UIExtension.cs:7)\n"
        "UnityEngine.Debug:Log(Object)");
    EXPECT_EQ(m_Calls, std::vector<std::string>{
                           "base.logException(Throwable(NullReferenceException:Object reference not set))"});
    EXPECT_EQ(m_Thrown.StackTrace,
              (std::vector<engine::JavaStackFrame>{{"QK.Main.HomeForm", "OnOpen", "HomeForm.cs", 42},
                                                   {"QK.Main.UIExtension", "OpenUIForm", "UIExtension.cs", 7}}));
}

TEST_F(JniComponentTest, AStackWhoseProbeLineReadsInNeitherLayoutSendsNoFrames) {
    m_Bridge.RecordCustomException("E", "r", "first line\nnot a frame\nthird");
    // m_Thrown starts without frames, so the check below means something only once the report is
    // known to have arrived. It also shows that an unreadable stack does not stop the report.
    ASSERT_EQ(m_Calls.size(), 1u);
    EXPECT_TRUE(m_Thrown.StackTrace.empty());
}

// The component makes the Android bridge over its project class when asked to.
TEST_F(JniComponentTest, TheComponentBuildsTheBridgeOverItsProjectClass) {
    engine::Scene scene;
    PlatformComponentBase& platform = scene.CreateGameObject("Platform").AddComponent<PlatformComponentBase>();
    // mClassName is static and shared by all tests in the process, so its value is saved here and
    // put back before the check.
    const std::string kept = PlatformComponentBase::mClassName;
    PlatformComponentBase::mClassName = "com.example.Project";
    platform.UseNativeBridge = true;
    platform.Platform().HideLogo();
    PlatformComponentBase::mClassName = kept;
    EXPECT_EQ(m_Calls, std::vector<std::string>{"project.hideLogo()"});
}

}  // namespace
}  // namespace qk::test
