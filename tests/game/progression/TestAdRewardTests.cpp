// The house-ad feature's one-time rewards: the install query against a loopback service (each kind of
// reply, failure and user id), the install reward granted once, and the questionnaire's offers,
// answers and submission.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/data/tables/QKQuestionnaireInfo.h"
#include "game/progression/InstallQuery.h"
#include "game/progression/PropService.h"
#include "game/progression/SkinLedger.h"
#include "game/progression/TestAdService.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/web/WebService.h"
#include "tests/game/progression/TestAdTestSupport.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

namespace qk::main::testing {
namespace {

// Runs install queries over real HTTP and checks what the house-ad service then grants and saves.
// A test sets the next answer with Reply, Query sends the request through m_Web to the loopback
// server, and the server's handler notes the user id it saw. The reply fields and that id are
// shared between the handler and the test body, so both sides take m_Mutex. Each case begins with
// UseGroup, which destroys the singletons; skin links and answers must therefore be set after it.
// Grants are read back from m_Granted, the coin count and the stored "TestAdData" text.
class TestAdRewardTest : public TestAdTest {
protected:
    void SetUp() override {
        TestAdTest::SetUp();
        InstallQuery::WebServiceOverride = &m_Web;
        SetCustomStr(InstallQuery::AddressKey, m_Server.Url(""));
    }
    // Grants of the skin ledger are noted; the skins in m_Owned count as owned.
    void LinkSkins() {
        SkinLedger::Links links;
        // m_Owned is read at the time of the call, not when linking. A grant is not added to it,
        // so a reward paid twice would show as a second entry in m_Granted instead of being hidden
        // by ownership.
        links.HasSkinById = [this](int skin) { return m_Owned.contains(skin); };
        links.AddSkin = [this](int skin, int, bool) { m_Granted.push_back(skin); };
        SkinLedger::Instance().Link(std::move(links));
    }
    // The outcome of one install query; nothing when it never answered.
    std::optional<bool> Query() {
        // Stays empty until the callback runs, so a query that never answers compares unequal to
        // both true and false.
        std::optional<bool> heard;
        TestAdService::Instance().QueryInstall([&heard](bool installed) { heard = installed; });
        // Waiting for the count to reach zero as well keeps one case's request from running on
        // into the next.
        EXPECT_TRUE(engine::test::PumpUntil(m_Queue, [&] { return heard.has_value() && m_Web.Count() == 0; }));
        return heard;
    }
    // The three values change under one lock, so the handler cannot pair a new status with an old
    // body. They stay in force until the next call, and leaving out the delay resets it to zero.
    void Reply(int status, std::string body, double delaySeconds = 0.0) {
        const std::lock_guard lock(m_Mutex);
        m_Status = status;
        m_Body = std::move(body);
        m_Delay = delaySeconds;
    }
    std::string SeenUserId() {
        const std::lock_guard lock(m_Mutex);
        return m_UserId;
    }

    std::set<int> m_Owned;
    std::vector<int> m_Granted;

private:
    // These fields are declared ahead of the server and so destroyed after it, because its handler
    // uses them.
    std::mutex m_Mutex;
    int m_Status = 200;
    std::string m_Body;
    double m_Delay = 0.0;
    std::string m_UserId;

protected:
    // Before the web service, which therefore goes first and closes its kept-alive connections.
    qk::testing::LoopbackHttpServer m_Server{[this](const httplib::Request& request, httplib::Response& response) {
        double delay = 0.0;
        {
            const std::lock_guard lock(m_Mutex);
            // An id whose "&" was not encoded would arrive as more than one parameter and be
            // recorded as a bad query, which no expected id matches.
            m_UserId = request.path == "/dl/offer/queryInstall" && request.params.size() == 1
                           ? request.get_param_value("user_id")
                           : "<bad query: " + request.target + ">";
            response.status = m_Status;
            response.set_content(m_Body, "application/json");
            delay = m_Delay;
        }
        // The sleep comes after the lock is released, so a slow reply does not block Reply or
        // SeenUserId in the test.
        if (delay > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    }};
    // The web service is constructed on this queue, so the queue has to be declared first and
    // outlive it.
    engine::MainThreadQueue m_Queue;
    engine::WebService m_Web{m_Queue};
};

TEST_F(TestAdRewardTest, OnlyAWellFormedReplyWithCodeZeroConfirmsTheInstall) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        double delay;
        bool installed;
    };
    // From the third row on, each case spoils the accepted reply in one way. The malformed one
    // lacks its closing brace, and the oversized one has a message of MaxReplyBytes characters, so
    // the JSON around it takes the body over the limit.
    const Case cases[] = {
        {"installed", 200, R"({"code":0,"msg":"","install":true})", 0.0, true},
        {"not installed", 200, R"({"code":1,"msg":"","install":false})", 0.0, false},
        {"installed with an error code", 200, R"({"code":1,"msg":"busy","install":true})", 0.0, false},
        {"server error", 500, R"({"code":0,"msg":"","install":true})", 0.0, false},
        {"time-out", 200, R"({"code":0,"msg":"","install":true})", 0.6, false},
        {"malformed", 200, R"({"code":0,"install":true)", 0.0, false},
        {"wrong types", 200, R"({"code":"0","msg":"","install":"true"})", 0.0, false},
        {"oversized", 200, R"({"code":0,"msg":")" + std::string(InstallQuery::MaxReplyBytes, 'x') + R"(","install":true})",
         0.0, false},
    };
    // Half of the 0.6 s delay in the time-out case, so that reply comes too late while the
    // undelayed ones have time to arrive.
    InstallQuery::TimeoutSeconds = 0.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseGroup("4");
        Reply(c.status, c.body, c.delay);
        // The callback, the service's state in memory and the saved record must all agree.
        EXPECT_EQ(Query(), c.installed);
        EXPECT_EQ(TestAdService::Instance().IsDownLoadApp(), c.installed);
        EXPECT_EQ(m_Settings.GetString("TestAdData").find(R"("mDownLoadApp":1)") != std::string::npos, c.installed)
            << "only a confirmed install is saved";
    }
}

TEST_F(TestAdRewardTest, TheUserIdTravelsAsOneEncodedValueAndNothingIsAskedWithoutATrustedAddress) {
    UseGroup("4");
    Reply(200, R"({"code":1,"msg":"","install":false})");
    // The scripted platform answer becomes the user id. Its space, "&" and "=" would change the
    // query string if they were sent unencoded.
    m_Script->Answer = "a b&user_id=x";
    EXPECT_EQ(Query(), false);
    EXPECT_EQ(SeenUserId(), "a b&user_id=x");

    // A remote host over plain http, a scheme other than http on the loopback address, and no
    // address at all. The caller still hears false, but the server's hit count must not move.
    for (const char* address : {"http://promo.example.com", "ftp://127.0.0.1", ""}) {
        SCOPED_TRACE(address);
        SetCustomStr(InstallQuery::AddressKey, address);
        const int hits = m_Server.Hits();
        EXPECT_EQ(Query(), false);
        EXPECT_EQ(m_Server.Hits(), hits);
    }
    // The empty address from the last round of the loop is still set here.
    EXPECT_FALSE(TestAdService::Instance().ShowSpecialRewardForm()) << "no address, no offer";
}

TEST_F(TestAdRewardTest, TheInstallRewardIsGrantedOnceAfterAConfirmedInstall) {
    struct Case {
        bool owned;
        std::vector<int> skins;
        int coins;
    };
    // A player without the skin gets the skin and no coins; one who owns it gets SpecialRewardGold
    // coins instead.
    for (const Case& c : {Case{false, {TestAdService::SpecialRewardSkinId}, 0},
                          Case{true, {}, TestAdService::SpecialRewardGold}}) {
        SCOPED_TRACE(c.owned ? "skin owned" : "skin new");
        UseGroup("2");
        m_Owned = c.owned ? std::set<int>{TestAdService::SpecialRewardSkinId} : std::set<int>{};
        m_Granted.clear();
        LinkSkins();
        TestAdService& service = TestAdService::Instance();
        EXPECT_TRUE(service.ShowSpecialRewardForm());
        // This early claim must not use up the reward either, since the claim after the confirmed
        // install still has to pay.
        service.GetSpecialReward();
        EXPECT_TRUE(m_Granted.empty()) << "nothing before the install is confirmed";

        Reply(200, R"({"code":0,"msg":"","install":true})");
        ASSERT_EQ(Query(), true);
        service.GetSpecialReward();
        // The second claim must add nothing: the checks below expect one skin or one sum of coins.
        service.GetSpecialReward();
        EXPECT_EQ(m_Granted, c.skins);
        EXPECT_EQ(PropService::Instance().GetCount(PropService::Coins), c.coins);
        EXPECT_FALSE(service.ShowSpecialRewardForm());
        EXPECT_NE(m_Settings.GetString("TestAdData").find(R"("mSpecialRewardStatus":1)"), std::string::npos);
        const int hits = m_Server.Hits();
        EXPECT_EQ(Query(), true) << "a known install is not asked again";
        EXPECT_EQ(m_Server.Hits(), hits);
    }
}

TEST_F(TestAdRewardTest, TheQuestionnaireIsOfferedAfterTheThirdSixthAndNinthBattleOnly) {
    struct Case {
        const char* group;
        bool installed;
        std::vector<int> games;   // finished battles at each home-screen opening
        std::vector<int> queued;  // the openings that queue it
    };
    // Thresholds passed between two openings give one offer together. In group 3 the opening at 7
    // battles covers both 3 and 6, 8 adds nothing and 9 queues again; in group 4 the opening at 12
    // covers all three, so 13 queues nothing.
    const Case cases[] = {
        {"1", false, {2, 3, 4, 5, 6, 7, 9, 12}, {3, 6, 9}},
        {"3", false, {7, 8, 9, 10}, {7, 9}},
        {"4", false, {12, 13}, {12}},
        {"0", false, {3, 6, 9}, {}},
        {"2", true, {3, 6, 9}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        UseGroup(c.group);
        if (c.installed) TestAdService::Instance().RefreshDownLoadStatus();
        std::vector<int> queued;
        for (int games : c.games) {
            // Emptied before each opening, so an entry queued earlier is not counted again.
            UIManager::SetShowFormDict({});
            PlayerService::Instance().userData.mPlayGameNums = games;
            TestAdService::Instance().TryAddQuestionnaireForm();
            for (const QueuedPopUp& entry : UIManager::ShowFormDict())
                if (entry.Id == UIFormId::QuestionnaireForm) queued.push_back(games);
        }
        EXPECT_EQ(queued, c.queued);
    }
    // The pop-up list is reached through static functions, so it is left empty for whatever runs
    // next.
    UIManager::SetShowFormDict({});
}

TEST_F(TestAdRewardTest, AnswersToggleAndTheSubmitGrantsOnce) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "skin owned" : "skin new");
        UseGroup("1");
        m_Owned = owned ? std::set<int>{TestAdService::QuestionnaireSkinId} : std::set<int>{};
        m_Granted.clear();
        LinkSkins();
        TestAdService& service = TestAdService::Instance();
        EXPECT_FALSE(service.SubmitQuestionnaire({})) << "no question registered";
        // Answer 0 registers a question without answering it, and its value reads -1.
        service.AddItem(1, 0);
        service.AddItem(2, 0);
        EXPECT_EQ(service.GetItemValue(1), -1);
        EXPECT_EQ(service.GetItemValue(7), -1) << "an unknown question has no answer";
        // Answers are passed counting from 1 and read back counting from 0, so 2 reads as 1 here
        // and 3 reads as 2 further down.
        service.AddItem(1, 2);
        service.AddItem(2, 1);
        EXPECT_EQ(service.GetItemValue(1), 1);
        // True means that an answer is still missing, so it is false once both questions are
        // answered.
        EXPECT_FALSE(service.GetSubmitStatus());
        service.AddItem(1, 2);
        EXPECT_EQ(service.GetItemValue(1), -1) << "the chosen answer again clears it";
        EXPECT_TRUE(service.GetSubmitStatus());
        EXPECT_FALSE(service.SubmitQuestionnaire({})) << "an answer is missing";
        service.AddItem(1, 3);
        service.AddItem(1, 0);
        EXPECT_EQ(service.GetItemValue(1), 2) << "0 never clears an answer";

        // The refused attempts above must not have cost the answers or the reward.
        EXPECT_TRUE(service.SubmitQuestionnaire({}));
        EXPECT_FALSE(service.SubmitQuestionnaire({}));
        EXPECT_EQ(m_Granted, owned ? std::vector<int>{} : std::vector<int>{TestAdService::QuestionnaireSkinId});
        EXPECT_EQ(PropService::Instance().GetCount(PropService::Coins), owned ? TestAdService::QuestionnaireGold : 0);
        EXPECT_NE(m_Settings.GetString("TestAdData").find(R"("mQuestionnaireStatus":1)"), std::string::npos);
    }
}

}  // namespace
}  // namespace qk::main::testing
