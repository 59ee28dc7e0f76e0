// The platform component's own rules: custom actions and answers, the dictionary pool, the SDK start,
// the simulated background, login, level events, remote-configuration reads and the network re-checks.
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/AnalyticsBase.h"
#include "runtime/appfw/sound/SoundComponent.h"
#include "runtime/appfw/sound/SoundGroup.h"
#include "runtime/engine/audio/AudioSystem.h"
#include "runtime/engine/audio/NullAudioBackend.h"
#include "runtime/engine/device/NetworkReachability.h"
#include "tests/framework/platform/PlatformTestSupport.h"

namespace qk::test {
namespace {

// The "callBackName" member of the JSON the last CustomMethod call sent.
std::string SentCallBackName(const std::vector<std::string>& calls) {
    // The recorded text is "CustomMethod <name> {json}", so the JSON begins at the first brace.
    // The caller must have triggered a call first, because back() needs a non-empty list, and that
    // call must carry an object: without a brace, substr would throw.
    const std::string& call = calls.back();
    const appfw::JsonParseResult parsed = appfw::ParseJson(call.substr(call.find('{')));
    // A text that does not parse, or one without the member, gives an empty name. Two such
    // failures compare equal, so the ASSERT_NE of the caller catches them.
    return parsed.ok ? parsed.value.value("callBackName", std::string()) : std::string();
}

using PlatformComponentTest = PlatformTest<>;

// Sends two requests with identical arguments and does not move the clock between them, so the
// registration name cannot rest on time or arguments alone. Answers are routed by that name, and
// equal names would hand one request's answer to the other.
TEST_F(PlatformComponentTest, CustomActionsOfOneTickGetTheirOwnNamesAndAnswersReachThemOnce) {
    std::vector<std::string> heard;
    m_Platform.LoadTopScores(1, "daily", "public", 10, true,
                             [&heard](const std::string& a) { heard.push_back("first " + a); });
    const std::string first = SentCallBackName(m_Script->Calls);
    m_Platform.LoadTopScores(1, "daily", "public", 10, true,
                             [&heard](const std::string& a) { heard.push_back("second " + a); });
    const std::string second = SentCallBackName(m_Script->Calls);
    ASSERT_NE(first, second) << "same clock tick";
    // Only the text before the callBackName member is compared, since the name after it differs
    // from call to call. Numbers and booleans travel as JSON strings, with the type given as a
    // suffix of the key.
    EXPECT_EQ(m_Script->Calls[0].substr(0, m_Script->Calls[0].find("\"callBackName\"")),
              "CustomMethod LoadTopScores {\"type_int\":\"1\",\"timeSpan\":\"daily\",\"collection\":\"public\","
              "\"maxResults_int\":\"10\",\"forceReload_boolean\":\"True\",");

    const std::string answer = "{\"callBackName\":\"" + first + "\",\"score\":\"5\"}";
    // The same answer arrives under both callback operations. The registration must be gone after
    // it is used, so the callback hears the answer once, whichever operation carries it. The
    // unreadable third message must leave the other registration alone.
    m_Platform.ReceiveNativeMessage("DoCustomCallBack", answer);
    m_Platform.ReceiveNativeMessage("PlatformCallBack", answer);
    m_Platform.ReceiveNativeMessage("DoCustomCallBack", "not json");
    // The callback receives the whole answer text, including the callBackName member, and not just
    // the score.
    EXPECT_EQ(heard, std::vector<std::string>{"first " + answer});
    EXPECT_TRUE(m_Platform.CustomActions().HasCustomCallBack(second));
}

// Runs each action against the text it must hand to the bridge. The order of the members counts,
// because the comparison is on the whole string.
TEST_F(PlatformComponentTest, EachCustomActionSendsItsParameterLayout) {
    // The callback does nothing, but it is a real function and not an empty one, so the actions
    // that take a callback are given something to register.
    const PlatformComponentBase::CustomCallback none = [](const std::string&) {};
    using Action = std::function<void(PlatformComponentBase&)>;
    const struct {
        Action Call;
        const char* Sent;  // the registration name written as CB
    } cases[] = {
        {[](auto& p) { p.GotoReview(4); }, "GotoReview 4"},
        {[](auto& p) { p.SubmitScore(2, 9'000'000'000, "board"); },
         R"(SubmitScore {"type_int":"2","score_long":"9000000000"})"},
        {[&](auto& p) { p.SubmitScoreByCallBack(2, 7, none); },
         R"(SubmitScore {"type_int":"2","score_long":"7","callBackName":"CB"})"},
        {[](auto& p) { p.LeaderboardsData(3); }, R"(LeaderboardScores {"type_int":"3"})"},
        {[&](auto& p) { p.LoadCurrentPlayerScore(1, "weekly", "social", none); },
         R"(LoadCurrentPlayerScore {"type_int":"1","timeSpan":"weekly","collection":"social","callBackName":"CB"})"},
        {[&](auto& p) { p.LoadPlayerCenteredScores(1, "daily", "public", 5, false, none); },
         R"(LoadPlayerCenteredScores {"type_int":"1","timeSpan":"daily","collection":"public","maxResults_int":"5",)"
         R"("forceReload_boolean":"False","callBackName":"CB"})"},
        {[&](auto& p) { p.GetLeaderboardPlayIcon("p7", none); },
         R"(GetLeaderboardPlayIcon {"playerId":"p7","callBackName":"CB"})"},
        {[](auto& p) { p.ShowSavedGamesUI(); }, "ShowSavedGamesUI "},
        {[&](auto& p) { p.WriteSnapshot("data", none); }, R"(WriteSnapshot {"saveData":"data","callBackName":"CB"})"},
        {[&](auto& p) { p.ResolvedSnapshot(true, none); },
         R"(ResolvedSnapshot {"isSaveConflict_boolean":"True","callBackName":"CB"})"},
        {[](auto& p) { p.LoadSnapshot("slot"); }, R"(LoadSnapshot {"saveName":"slot"})"},
        {[](auto& p) { p.LoadSnapshotByPlayerId(); }, R"(LoadSnapshot {"saveName":""})"},
        {[](auto& p) { p.LocalNotification("t", "c", 12); },
         R"(LocalNotification {"title":"t","content":"c","time_long":"12"})"},
        {[](auto& p) { p.SetAdBlockingStatus(true); }, "AdBlocking true"},
        {[](auto& p) { p.ShowSplashStatus(false); }, "ShowSplashStatus False"},
    };
    for (const auto& c : cases) {
        // The list is emptied for each case, so the size check below proves that one action makes
        // exactly one bridge call.
        m_Script->Clear();
        c.Call(m_Platform);
        ASSERT_EQ(m_Script->Calls.size(), 1u) << c.Sent;
        std::string sent = m_Script->Calls.front();
        const std::string name = "\"callBackName\":\"";
        // Swaps the generated name for CB so that the table can hold fixed texts. The searched
        // prefix is 16 characters long, so with the prefix at position 30 the name starts at 46
        // and runs to the next quote. Actions without a callback skip this step and are compared
        // as sent.
        if (const std::size_t at = sent.find(name); at != std::string::npos) {
            const std::size_t from = at + name.size();
            sent.replace(from, sent.find('"', from) - from, "CB");
        }
        // The bridge puts a blank between name and parameter even when the parameter is empty,
        // which is why the ShowSavedGamesUI case in the table ends in a blank.
        EXPECT_EQ(sent, "CustomMethod " + std::string(c.Sent));
    }
}

// The absence check has to run before PrivacyPolicy is called, because that call writes a line
// with the very prefix that must be missing after LogNormal. Both calls still reach the bridge;
// only the log line differs.
TEST_F(PlatformComponentTest, OnlyLogNormalLeavesNoCustomMethodLogLine) {
    m_Platform.IsDebug = true;
    m_Platform.LogNormal("stack text");
    EXPECT_FALSE(m_Log.Has(engine::LogType::Log, "CustomMethod eventName"));
    m_Platform.PrivacyPolicy();
    EXPECT_TRUE(m_Log.Has(engine::LogType::Log, "CustomMethod eventName: PrivacyPolicy"));
    EXPECT_EQ(m_Script->Calls,
              (std::vector<std::string>{"CustomMethod LogNormal stack text", "CustomMethod PrivacyPolicy privacy"}));
}

// Hands back 21 filled dictionaries, one more than the pool keeps, so the last one is dropped and
// the count stays at 20.
TEST_F(PlatformComponentTest, DictionaryPoolKeepsTwentyEmptiedDictionaries) {
    for (int i = 0; i < 21; ++i) {
        PlatformComponentBase::ParamDictionary dictionary;
        dictionary.Set("key", "value");
        m_Platform.CustomActions().RecycleDic(std::move(dictionary));
    }
    EXPECT_EQ(m_Platform.CustomActions().PooledDictionaryCount(), 20u);
    // ParamDic takes a dictionary out of the pool, so the count falls from 20 to 19. The
    // dictionary comes out empty although each one went in with an entry; a leftover entry would
    // leak into the parameters of the next action.
    EXPECT_EQ(m_Platform.CustomActions().ParamDic().Count(), 0u);
    EXPECT_EQ(m_Platform.CustomActions().PooledDictionaryCount(), 19u);
}

TEST_F(PlatformComponentTest, SdkStartsOncePerProcess) {
    m_Platform.InitSdk(0);
    m_Platform.InitSdk(0);
    // The second call with the same type leaves no entry, so the repeat is stopped before it gets
    // to the bridge.
    EXPECT_EQ(m_Script->Calls, std::vector<std::string>{"InitSdk 0"});
}

// The bridge answers in text, and the component turns it into a bool: "True" reads as true, while
// "yes" is no boolean text and reads as false. An operation nobody handles returns false and is
// named in a warning.
TEST_F(PlatformComponentTest, SynchronousAnswersAreReadAsTheirType) {
    m_Script->Answer = "True";
    EXPECT_TRUE(m_Platform.JoinQQGroup("key"));
    m_Script->Answer = "yes";
    EXPECT_FALSE(m_Platform.JoinQQGroup("key"));
    EXPECT_FALSE(m_Platform.ReceiveNativeMessage("NoSuchOperation", ""));
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "NoSuchOperation"));
}

// Every value is sent as a string, including the flag and the time. A level end that failed with a
// time of 0 sends the level name alone, so a reader of these events must take absent members as
// false and zero.
TEST_F(PlatformComponentTest, LevelEventsCarryTheirParametersAsTexts) {
    const std::unique_ptr<AnalyticsBase> analytics = AnalyticsBase::Create();
    analytics->LevelStart("Endless");
    analytics->LevelEnd("Endless", 1500, true);
    analytics->LevelEnd("Survival", 0, false);
    EXPECT_EQ(m_Script->Calls,
              (std::vector<std::string>{
                  R"(OnEventCount level_start {"level_name":"Endless"})",
                  R"(OnEventCount level_end {"level_name":"Endless","success_bool":"True","qk_time_long":"1500"})",
                  R"(OnEventCount level_end {"level_name":"Survival"})"}));
}

// Background messages in a row leave the player's volumes (0.6 music, 0.4 sound) and the running game.
TEST_F(PlatformComponentTest, BackgroundMessagesEndOnThePlayersVolumes) {
    // A background before the sound groups exist keeps no volume, so its resume restores none.
    m_Platform.ReceiveNativeMessage("SimulateBackgroundAction", "1");
    // The groups start at different volumes, so a resume that mixed them up or set both to one
    // value would show.
    engine::AudioSystem audio{std::make_unique<engine::NullAudioBackend>()};
    appfw::SoundComponent sound{audio, m_Events};
    ASSERT_TRUE(sound.AddSoundGroup("Music", false, false, 0.6f, 1));
    ASSERT_TRUE(sound.AddSoundGroup("Sound", false, false, 0.4f, 1));
    // The component finds the sound through this static pointer. It is set only after both
    // asserts, which return early on failure, and cleared at the end of the test because the sound
    // component is a local that dies there.
    GameEntryBase::Sound = &sound;

    // The sequences run one after another on the same sound component, so each starts from what
    // the previous one left. In "1", "1", "0" the second background message must not store the
    // already changed volumes as the player's own. "0" alone and "resume" arrive without a
    // background before them and must change nothing.
    const std::vector<std::vector<const char*>> sequences = {
        {"0"}, {"1", "0"}, {"1", "1", "0"}, {"1", "0", "0"}, {"resume"}};
    for (const std::vector<const char*>& messages : sequences) {
        for (const char* message : messages) m_Platform.ReceiveNativeMessage("SimulateBackgroundAction", message);
        EXPECT_FLOAT_EQ(sound.GetSoundGroup("Music")->Volume(), 0.6f) << messages.size() << " " << messages.back();
        EXPECT_FLOAT_EQ(sound.GetSoundGroup("Sound")->Volume(), 0.4f) << messages.size() << " " << messages.back();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    }
    GameEntryBase::Sound = nullptr;
}

// Only one login waits at a time. The second request is made while the first is open and its
// callback is never heard; the third comes after the answer and is accepted again.
TEST_F(PlatformComponentTest, TheFirstLoginCallbackHearsTheAnswer) {
    std::vector<std::string> heard;
    // The name is copied into the callback, because the callback runs after this lambda has
    // returned and a reference to its parameter would dangle.
    const auto login = [&](std::string name) {
        m_Platform.LoginState().Login(
            m_Platform.Platform(),
            [&heard, name](const NetLoginData* r) { heard.push_back(name + " " + (r ? r->openid : "none")); }, 0);
    };
    login("first");
    login("second");
    m_Platform.ReceiveNativeMessage("LoginData", R"({"openid":"id-1","name":"n"})");
    login("third");
    // An empty payload still ends the waiting login: its callback is called with a null result,
    // recorded here as "none".
    m_Platform.ReceiveNativeMessage("LoginData", "");
    EXPECT_EQ(heard, (std::vector<std::string>{"first id-1", "third none"}));
    EXPECT_FALSE(m_Platform.LoginState().IsGPLogin);
}

// ---- Remote configuration.

struct ConfigRead {
    // Does double duty: its prefix picks the getter under test, and the whole text becomes the
    // test's name in the suite. It must therefore be unique and hold only letters, digits or
    // underscores.
    const char* Name;
    const char* Value;  // nullptr: the key is not delivered
    // One integer type covers all getters: a bool is stored as 0 or 1, and a double as its
    // tenfold.
    std::int64_t Expected;
    bool Warns;
};

class RemoteConfigReadTest : public PlatformTest<>, public ::testing::WithParamInterface<ConfigRead> {};

TEST_P(RemoteConfigReadTest, ReadsOrFallsBack) {
    const ConfigRead& c = GetParam();
    // The value is pasted into the JSON without escaping, so a table entry must not contain a
    // quote or a backslash. A null value delivers an empty list, which is a valid delivery without
    // the key.
    const std::string delivery = c.Value ? std::string(R"({"mValue":[{"mKey":"k","mValue":")") + c.Value + "\"}]}"
                                         : std::string(R"({"mValue":[]})");
    m_Platform.ReceiveNativeMessage("FireBaseRemoteConfigData", delivery);
    const std::string name = c.Name;
    std::int64_t read = 0;
    // A name that matches none of the prefixes is read as a double. There 2.5 becomes 25, so the
    // shared integer comparison still sees the fraction.
    if (name.starts_with("Int")) read = m_Platform.RemoteConfig().GetConfigInt("k");
    else if (name.starts_with("Long")) read = m_Platform.RemoteConfig().GetConfigLong("k");
    else if (name.starts_with("OldLong")) read = m_Platform.RemoteConfig().GetConfigOldLong("k");
    else if (name.starts_with("Bool")) read = m_Platform.RemoteConfig().GetConfigBool("k") ? 1 : 0;
    else read = static_cast<std::int64_t>(m_Platform.RemoteConfig().GetConfigDouble("k") * 10);
    EXPECT_EQ(read, c.Expected);
    // A missing key and an empty value fall back without a word; a value that is present but
    // unreadable gives exactly one warning. The count covers the whole test, so the delivery
    // itself must not warn either.
    EXPECT_EQ(m_Log.Count(engine::LogType::Warning), c.Warns ? 1 : 0);
}

// The limits are worth keeping in the table: 3000000000 is above the 32-bit maximum of 2147483647
// and falls back to 0 instead of wrapping, and 1640880000000 fits only a 64-bit read. "12abc"
// shows that a leading number is not enough, and "2,5" that a decimal comma is refused.
const ConfigRead kConfigReads[] = {
    {"IntPlain", "42", 42, false},
    {"IntWithBlanksAndSign", " +7 ", 7, false},
    {"IntNotANumber", "12abc", 0, true},
    {"IntOutOfRange", "3000000000", 0, true},
    {"IntMissing", nullptr, 0, false},
    {"LongTime", "1640880000000", 1640880000000, false},
    {"OldLongTime", "1640880000000", 1640880000000, false},
    {"OldLongNotANumber", "soon", 0, true},
    {"OldLongEmpty", "", 0, false},
    {"BoolTrueAnyCase", "True", 1, false},
    {"BoolNotABool", "1", 0, true},
    {"BoolMissing", nullptr, 0, false},
    {"DoubleInvariant", "2.5", 25, false},
    {"DoubleComma", "2,5", 0, true},
};

INSTANTIATE_TEST_SUITE_P(Values, RemoteConfigReadTest, ::testing::ValuesIn(kConfigReads),
                         [](const auto& info) { return std::string(info.param.Name); });

// The second delivery replaces "a" and leaves "b" in place, so deliveries are merged and do not
// start afresh. An entry without a key is skipped without ending the read, since "b" after it
// arrives, and is not stored under the empty key. An unreadable delivery changes nothing.
TEST_F(PlatformComponentTest, RemoteConfigDeliveriesKeepKeyedEntriesAndReplaceLaterOnes) {
    m_Platform.ReceiveNativeMessage(
        "FireBaseRemoteConfigData",
        R"({"mValue":[{"mKey":"a","mValue":"1"},{"mValue":"lost"},{"mKey":"b","mValue":"x"}]})");
    m_Platform.ReceiveNativeMessage("FireBaseRemoteConfigData", R"({"mValue":[{"mKey":"a","mValue":"2"}]})");
    m_Platform.ReceiveNativeMessage("FireBaseRemoteConfigData", "not json");
    EXPECT_EQ(m_Platform.RemoteConfig().GetConfigStr("a"), "2");
    EXPECT_EQ(m_Platform.RemoteConfig().GetConfigStr("b"), "x");
    EXPECT_EQ(m_Platform.RemoteConfig().GetFBCData(""), nullptr);
}

// ---- Network state.

class ScriptedProbe final : public ConnectivityProbe {
public:
    explicit ScriptedProbe(std::vector<std::string>& calls) : m_Calls(calls) {}
    void Start(Answer answer) override {
        m_Calls.push_back("start");
        // The answer is kept and not called, so the test decides when, and with what result, the
        // probe ends. A filled Pending also means that a probe is running.
        Pending = std::move(answer);
    }
    void Stop() override {
        m_Calls.push_back("stop");
        // A stopped probe drops its answer, so a late result can no longer be delivered.
        Pending = nullptr;
    }
    Answer Pending;

private:
    std::vector<std::string>& m_Calls;
};

class NetworkStateTest : public PlatformTest<> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        auto probe = std::make_unique<ScriptedProbe>(m_ProbeCalls);
        // The network state takes ownership of the probe, so this raw pointer is only a view and
        // holds as long as no other probe is set.
        m_Probe = probe.get();
        m_Platform.Network().SetConnectivityProbe(std::move(probe));
        // Fixes what the device reports, so the tests do not depend on the network of the machine
        // they run on.
        engine::InternetReachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        SetCustomBool("OpenCheckNet", true);
    }
    void TearDown() override {
        // The override is process-wide and would otherwise carry over into the tests that run
        // after this one.
        engine::InternetReachability::SetOverride(std::nullopt);
        PlatformTest::TearDown();
    }
    void Answer(bool reached) {
        // Pending is emptied before the answer is called, because the answer may start the next
        // probe and fill Pending again. Clearing it afterwards would wipe that new probe.
        ScriptedProbe::Answer answer = std::exchange(m_Probe->Pending, nullptr);
        ASSERT_TRUE(answer);
        answer(reached);
    }
    // Moves the component's timers directly, without running frames, so minutes pass in one call.
    void PassSeconds(float seconds) { m_Platform.Timers().Tick(seconds, seconds); }

    std::vector<std::string> m_ProbeCalls;
    ScriptedProbe* m_Probe = nullptr;
};

// Each failure allows one re-check after 60 seconds, tested as 59 seconds of silence and one more
// second. Ten re-checks follow the first ten failures; the eleventh failure is followed by none,
// even after ten minutes.
TEST_F(NetworkStateTest, TenFailedProbesAreCheckedAgainEveryMinuteAndThenNoMore) {
    m_Platform.ReceiveNativeMessage("EnterForeground", "");
    for (int failure = 1; failure <= 10; ++failure) {
        Answer(false);
        EXPECT_EQ(m_Platform.Network().NetWorkState, EnumNetWorkState::AloneAPPNotNet);
        PassSeconds(59.0f);
        EXPECT_FALSE(m_Probe->Pending) << "no re-check before the minute, failure " << failure;
        PassSeconds(1.0f);
        ASSERT_TRUE(m_Probe->Pending) << "re-check after failure " << failure;
    }
    Answer(false);
    PassSeconds(600.0f);
    EXPECT_FALSE(m_Probe->Pending);
    // Coming to the foreground still starts a probe of its own, or Answer would find nothing
    // pending. It does not give back the used-up re-checks, so the count stays at 10.
    m_Platform.ReceiveNativeMessage("EnterForeground", "");
    Answer(false);
    PassSeconds(600.0f);
    EXPECT_FALSE(m_Probe->Pending);
    EXPECT_EQ(m_Platform.Network().mAloneNotNetCheckCount, 10);
}

// The failed probe at the start leaves a re-check due, and going offline must end the probing: the
// state becomes No and the last thing the probe hears is a stop.
TEST_F(NetworkStateTest, OfflineForegroundStopsTheProbeAndAReachedProbeTakesTheDeviceState) {
    m_Platform.ReceiveNativeMessage("EnterForeground", "");
    Answer(false);
    engine::InternetReachability::SetOverride(engine::NetworkReachability::NotReachable);
    m_Platform.ReceiveNativeMessage("EnterForeground", "");
    EXPECT_EQ(m_Platform.Network().NetWorkState, EnumNetWorkState::No);
    EXPECT_EQ(m_ProbeCalls.back(), "stop");

    engine::InternetReachability::SetOverride(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    m_Platform.ReceiveNativeMessage("EnterForeground", "");
    // A reached probe only confirms the connection. Which state is stored comes from the device,
    // here carrier data, hence Mobile.
    Answer(true);
    EXPECT_EQ(m_Platform.Network().NetWorkState, EnumNetWorkState::Mobile);
    EXPECT_TRUE(m_Platform.Network().GetNetWorkIsOpen());
}

}  // namespace
}  // namespace qk::test
