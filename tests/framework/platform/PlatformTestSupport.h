// Shared helpers of the platform tests: a bridge that records every call and answers from a table, a
// clock the test moves, and a fixture with a platform component in a running frame loop.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/platform/PlatformComponentBase.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/time/Time.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/support/FakeClock.h"

namespace qk::test {

// What the recording bridge saw and what it answers; shared with the test, since the component owns
// the bridge.
struct BridgeScript {
    std::vector<std::string> Calls;             // "ShowAd 4 sp01", "CloseConfigAd 2", ...
    std::map<AdsType, bool> Ready;              // CheckAd and CheckConfigAd answers; missing: true
    std::string Answer;                         // CustomMethodByString's answer
    // Kept apart from Calls, so the recorded texts can be compared whole without knowing the id.
    int LastRequestId = 0;                      // the id of the last ShowAd
    // Empties only the list of calls. Ready, Answer and LastRequestId keep their values, so a test
    // that clears between cases must reset those itself.
    void Clear() { Calls.clear(); }
};

// Writes each noted call as its name followed by its arguments, separated by blanks. Several
// methods deliberately leave no trace: the queries such as CheckAd and GetChannel, and the empty
// bodies such as ToShare and ExitGame. A comparison of the whole call list therefore says nothing
// about them.
class RecordingBridge final : public PlatformInterface {
public:
    // The script is shared and not owned, so the test can still read it after the component has
    // replaced the bridge.
    explicit RecordingBridge(std::shared_ptr<BridgeScript> script) : m_Script(std::move(script)) {}

    void InitSdk(int type) override { Note("InitSdk " + std::to_string(type)); }
    void HideLogo() override { Note("HideLogo"); }
    void Vibrate(int time) override { Note("Vibrate " + std::to_string(time)); }
    void CheckVersion() override {}
    bool IsIphoneX() override { return false; }
    std::string GetChannel() override { return "recorded"; }
    void Login(int type) override { Note("Login " + std::to_string(type)); }
    bool IsVisitor() override { return false; }
    // Readiness is looked up by type alone; the place makes no difference to the answer.
    bool CheckAd(AdsType type, std::string_view) override { return IsReady(type); }
    // The position arguments are ignored. The request id goes into the script and not into the
    // text, so a test can build a matching answer from it.
    void ShowAd(AdsType type, std::string_view placeId, int, int, int requestId) override {
        Note("ShowAd " + std::to_string(static_cast<int>(type)) + " " + std::string(placeId));
        m_Script->LastRequestId = requestId;
    }
    void CloseAd(int type) override { Note("CloseAd " + std::to_string(type)); }
    // The configurable ads carry their type inside the JSON, so it is read out first and then
    // looked up in the same table as the plain ads.
    bool CheckConfigAd(std::string_view json) override { return IsReady(TypeOf(json)); }
    void ShowConfigAd(std::string_view json) override { Note("ShowConfigAd " + TypeText(json)); }
    void CloseConfigAd(std::string_view json) override { Note("CloseConfigAd " + TypeText(json)); }
    void Purchase(std::string_view productId) override { Note("Purchase " + std::string(productId)); }
    void ToShare(std::string_view, std::string_view, std::string_view) override {}
    void OnEventCount(std::string_view name, std::string_view json) override {
        Note("OnEventCount " + std::string(name) + " " + std::string(json));
    }
    void OnEventUserProperty(std::string_view, std::string_view) override {}
    void OnUserProperty(std::string_view, std::string_view) override {}
    void Rate(int star) override { Note("Rate " + std::to_string(star)); }
    void CopyToClipboard(std::string_view) override {}
    void DownloadApp(std::string_view) override {}
    int GetVersionCode() override { return 7; }
    void ExitGame() override {}
    void OnLoginOut() override {}
    void CustomMethod(std::string_view name, std::string_view param) override {
        Note("CustomMethod " + std::string(name) + " " + std::string(param));
    }
    // The call is noted before the answer is returned. The project variant below reads the same
    // Answer, so a test cannot give the two different replies at once.
    std::string CustomMethodByString(std::string_view name, std::string_view param) override {
        Note("CustomMethodByString " + std::string(name) + " " + std::string(param));
        return m_Script->Answer;
    }
    void CustomProjectMethod(std::string_view name, std::string_view param) override {
        Note("CustomProjectMethod " + std::string(name) + " " + std::string(param));
    }
    std::string CustomProjectMethodByString(std::string_view name, std::string_view param) override {
        Note("CustomProjectMethodByString " + std::string(name) + " " + std::string(param));
        return m_Script->Answer;
    }
    // Only the name is kept; the other two texts are dropped and cannot be checked through the
    // call list.
    void RecordCustomException(std::string_view name, std::string_view, std::string_view) override {
        Note("RecordCustomException " + std::string(name));
    }

private:
    void Note(std::string call) { m_Script->Calls.push_back(std::move(call)); }
    bool IsReady(AdsType type) const {
        // A type the test did not list counts as ready, so a test names only the exceptions. find
        // is used because operator[] would insert a false entry for an unlisted type and is not
        // available in a const method.
        const auto found = m_Script->Ready.find(type);
        return found == m_Script->Ready.end() || found->second;
    }
    static AdsType TypeOf(std::string_view json) {
        const std::optional<AdParam> param = QKModelBase::Create<AdParam>(json);
        // Text that does not parse becomes type None, so a broken parameter shows up in the
        // recorded call and does not stop the bridge.
        return param ? static_cast<AdsType>(param->Values.mType) : AdsType::None;
    }
    static std::string TypeText(std::string_view json) { return std::to_string(static_cast<int>(TypeOf(json))); }

    std::shared_ptr<BridgeScript> m_Script;
};

using support::ManualClock;

// A frame loop with fixed 1/60 s steps, a configuration component and a platform component of type P
// registered, the bridge replaced by a recording one (unless UseSimulatedPlatform is called).
template <class P = PlatformComponentBase>
class PlatformTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the components already exist when the static pointers
    // are set to them. A derived SetUp has to call this first, since it puts the recording bridge
    // in place and would overwrite one set earlier.
    void SetUp() override {
        engine::Time::SetFixedStep(1.0f / 60.0f);
        GameEntryBase::Event = &m_Events;
        GameEntryBase::QKConfig = &m_Config;
        GameEntryBase::Platform = &m_Platform;
        m_Platform.SetPlatform(std::make_unique<RecordingBridge>(m_Script));
    }
    // Runs while the members are still alive. The static state would otherwise outlast the objects
    // of this fixture and reach the next test.
    void TearDown() override {
        GameEntryBase::ResetProcessState();
    }

    // Runs frames for that many seconds of fixed steps.
    void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, where plain truncation could lose one to float
        // error: 0.1 seconds gives 6 frames and 0.2 gives 12.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame) {
            m_Loop.Step(1.0f / 60.0f);
            // The event component is a plain member and not part of the scene, so it is updated by
            // hand, once after each step.
            m_Events.Update();
        }
    }
    void SetAdConfigBool(const std::string& key, bool value) {
        m_Config.SetAdConfigDic(WithBool(m_Config.AdConfigDic(), key, value));
    }
    void SetCustomBool(const std::string& key, bool value) {
        m_Config.SetCustomDic(WithBool(m_Config.CustomDic(), key, value));
    }
    // Takes the dictionary by value, so the setters above keep all other entries and replace only
    // this key. The type has to be set along with mBoolValue, because a group holds a field for
    // each kind of value.
    static QKGroupDictionary WithBool(QKGroupDictionary values, const std::string& key, bool value) {
        QKGroup group;
        group.m_Name = key;
        group.m_Type = DataType::Bool;
        group.mBoolValue = value;
        values.Set(key, group);
        return values;
    }

    LogRecorder m_Log;
    ManualClock m_Clock;
    engine::FrameLoop m_Loop;
    appfw::EventComponent m_Events;
    std::shared_ptr<BridgeScript> m_Script = std::make_shared<BridgeScript>();
    // These references are filled through m_Loop, so the loop must stay declared above them. The
    // scene holds the components; the fixture only refers to them. They are added during
    // construction, before SetUp has set the GameEntryBase pointers for this test.
    QKConfigComponent& m_Config = m_Loop.ActiveScene().CreateGameObject("Config").AddComponent<QKConfigComponent>();
    P& m_Platform = m_Loop.ActiveScene().CreateGameObject("Platform").AddComponent<P>();
};

}  // namespace qk::test
