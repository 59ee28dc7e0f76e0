// The A/B group over several runs: taken once from the remote configuration, stored and kept, whatever
// its value; only an empty value is ignored.
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/GameEntryBase.h"
#include "game/data/ConstantDataKey.h"
#include "game/sdk/SDKManager.h"
#include "game/services/NetDataService.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

using Params = std::map<std::string, std::string>;
// A marker set that the service never produces: if the SDK parameters still equal it after a call,
// the service sent nothing.
const Params kUntouched = {{"sentinel", "1"}};

// The settings and the SDKManager singleton outlive each service made here, so dropping one
// service and starting another stands for a relaunch. Only what reached the settings text is
// carried from one run to the next.
class NetDataServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::Setting = &m_Settings;
        SDKManager::Instance().ParameDict = kUntouched;
    }
    // Runs before the fixture's members are destroyed, so the process state is reset while the
    // settings that GameEntryBase::Setting points at still exist.
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    // One run of the game: a fresh service that starts as the game starts it.
    std::unique_ptr<NetDataService> StartRun() {
        // InitABTestData reads the stored record at this moment, so a test that plants a record
        // has to write it before it calls StartRun.
        auto service = std::make_unique<NetDataService>();
        service->InitABTestData();
        return service;
    }
    std::string Stored() const { return m_Settings.GetString(Constant::DataKey::ABTestData); }
    const Params& SentParameters() const { return SDKManager::Instance().ParameDict; }

    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    test::LogRecorder m_Log;
};

TEST_F(NetDataServiceTest, TheFirstRemoteGroupIsTakenStoredAndKeptOnLaterRuns) {
    {
        auto firstRun = StartRun();
        // Starting alone already writes a record with an empty group. The "0" read below is only
        // the answer given for that empty value and is not stored.
        EXPECT_EQ(Stored(), R"({"mABTestOfflineLinkNewEvent":""})");
        EXPECT_EQ(firstRun->ABTestValue(), "0");
        firstRun->SetABTestValue(NetDataService::ABTestKey, "2");
        EXPECT_EQ(firstRun->ABTestValue(), "2");
        EXPECT_EQ(SentParameters(), (Params{{"kt_abtest_mode", "2"}}));
        EXPECT_EQ(Stored(), R"({"mABTestOfflineLinkNewEvent":"2"})");
    }
    // The first run left "2" in the parameters. Without putting the marker back, the check below
    // could not tell whether the second run sent anything.
    SDKManager::Instance().ParameDict = kUntouched;
    auto nextRun = StartRun();
    // The stored "2" wins over a later remote "3": the value, the record and the SDK parameters
    // all stay as they were.
    nextRun->SetABTestValue(NetDataService::ABTestKey, "3");
    EXPECT_EQ(nextRun->ABTestValue(), "2");
    EXPECT_EQ(SentParameters(), kUntouched);
    EXPECT_EQ(Stored(), R"({"mABTestOfflineLinkNewEvent":"2"})");
}

TEST_F(NetDataServiceTest, AStoredMinusOneIsReplacedByTheNextRemoteGroup) {
    // A stored "-1" is reported as it stands but does not count as a group already taken, so the
    // next remote value replaces it, unlike the "2" in the test above.
    m_Settings.SetString(Constant::DataKey::ABTestData, R"({"mABTestOfflineLinkNewEvent":"-1"})");
    auto run = StartRun();
    EXPECT_EQ(run->ABTestValue(), "-1");
    run->SetABTestValue(NetDataService::ABTestKey, "4");
    EXPECT_EQ(run->ABTestValue(), "4");
    EXPECT_EQ(Stored(), R"({"mABTestOfflineLinkNewEvent":"4"})");
}

TEST_F(NetDataServiceTest, EveryRemoteValueButAnEmptyOneIsStored) {
    const struct {
        const char* Remote;
        const char* Warning;  // nullptr: none
    } cases[] = {
        {"", "is empty"},
        {"3", nullptr},
        {"5", "not a group the game knows"},
        {"22", "not a group the game knows"},
        {"-1", "not a group the game knows"},
    };
    for (const auto& c : cases) {
        const std::string remote = c.Remote;
        // Each row needs an empty record to start from. If the "3" of one row stayed stored, it
        // would be kept and the "5" of the next row would be ignored.
        m_Settings.SetString(Constant::DataKey::ABTestData, R"({"mABTestOfflineLinkNewEvent":""})");
        SDKManager::Instance().ParameDict = kUntouched;
        m_Log.Clear();
        auto run = StartRun();
        run->SetABTestValue(NetDataService::ABTestKey, remote);
        EXPECT_EQ(run->ABTestValue(), remote.empty() ? "0" : remote) << remote;
        // The expected text is joined around the remote value: "22" gives
        // {"mABTestOfflineLinkNewEvent":"22"}, and an empty value leaves the record as it was
        // planted.
        EXPECT_EQ(Stored(), R"({"mABTestOfflineLinkNewEvent":")" + remote + R"("})") << remote;
        const Params sent = remote.empty() ? kUntouched : Params{{"kt_abtest_mode", remote}};
        EXPECT_EQ(SentParameters(), sent) << remote;
        // A warning does not mean a refusal: "5" logs one and is still stored and sent. Only the
        // empty value logs one and changes nothing.
        EXPECT_EQ(m_Log.Count(engine::LogType::Warning), c.Warning ? 1 : 0) << remote;
        if (c.Warning) {
            EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, c.Warning)) << remote;
        }
    }
}

// Any pair goes into the dictionary and the first value for a key stays, so "b" does not replace
// "a". Only ABTestKey also sets the group.
TEST_F(NetDataServiceTest, OtherPairsAreOnlyRememberedWithTheirFirstValue) {
    auto run = StartRun();
    run->SetABTestValue("event_time_new_event", "a");
    run->SetABTestValue("event_time_new_event", "b");
    run->SetABTestValue(NetDataService::ABTestKey, "1");
    EXPECT_EQ(run->ABTestDict().at("event_time_new_event"), "a");
    EXPECT_EQ(run->ABTestDict().at(std::string(NetDataService::ABTestKey)), "1");
    EXPECT_EQ(run->ABTestValue(), "1");
}

TEST_F(NetDataServiceTest, AnUnreadableRecordIsKeptAsideAndStartsEmpty) {
    // The member is a number where a string is expected, so the record cannot be read. Its text
    // moves unchanged to a second key, and an empty record takes its place.
    m_Settings.SetString(Constant::DataKey::ABTestData, R"({"mABTestOfflineLinkNewEvent":2})");
    auto run = StartRun();
    EXPECT_EQ(run->ABTestValue(), "0");
    EXPECT_EQ(m_Settings.GetString("ABTestData.corrupt"), R"({"mABTestOfflineLinkNewEvent":2})");
    EXPECT_EQ(Stored(), R"({"mABTestOfflineLinkNewEvent":""})");
}

}  // namespace
}  // namespace qk::main
