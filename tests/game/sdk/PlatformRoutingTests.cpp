// Where the game's platform component sends what arrives and what leaves: remote entries to the A/B
// store, the event windows and their services; the login answer to the player record; analytics events
// to the outlets of the event table, with the battle's parameters from the services above.
#include <string>
#include <vector>

#include "game/battle/GameService.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/event/ActivityService.h"
#include "game/services/NetDataService.h"
#include "tests/game/sdk/SdkTestSupport.h"
#include "tests/support/LogRecorder.h"

namespace qk::main::testing {
namespace {

// ---- Remote configuration.

using RemoteConfigRoutingTest = SdkTest;

TEST_F(RemoteConfigRoutingTest, EntriesGoToTheirStoresAndServices) {
    // One delivery covers the different routes. The christmas window is JSON inside a string,
    // hence the escaped quotes, while the other windows are a start and an end in milliseconds
    // joined by an underscore.
    m_Platform.ReceiveNativeMessage(
        "InitFirebaseData",
        R"({"mValue":[{"mKey":"abtest_offline_link_new_event","mValue":"3"},)"
        R"({"mKey":"skin_new_event","mValue":"x"},)"
        R"({"mKey":"christmas_activities_event_time","mValue":"{\"ActivityId\":112,\"StartTime\":1,\"FinishTime\":2}"},)"
        R"({"mKey":"halloween_event_time","mValue":"1700000000000_1700600000000"},)"
        R"({"mKey":"summer_event_time","mValue":"soon_later"},)"
        R"({"mKey":"plain_key","mValue":"1"}]})");

    EXPECT_EQ(NetDataService::Instance().ABTestValue(), "3") << "the A/B key reaches the A/B value service";
    EXPECT_EQ(m_Platform.GetABTestData("skin_new_event"), std::optional<std::string>("x"));
    EXPECT_EQ(m_Platform.GetABTestData("plain_key"), std::nullopt) << "only new_event keys are A/B entries";
    // The assert guards the pointer, which is null without a window and is read on the next line.
    const FirebaseActivityData* window = ActivityService::Instance().ActivityData();
    ASSERT_NE(window, nullptr) << "the christmas window reaches the event service";
    EXPECT_EQ(window->ActivityId, 112);
    EXPECT_EQ(m_Platform.GetActivityStartTime("halloween_event_time"), 1700000000000);
    EXPECT_EQ(m_Platform.GetActivityEndTime("halloween_event_time"), 1700600000000);
    // A window that cannot be parsed reads as 0, the same as a key that did not arrive, so callers
    // cannot tell the two apart.
    EXPECT_EQ(m_Platform.GetActivityStartTime("summer_event_time"), 0) << "not a number";
    EXPECT_EQ(m_Platform.GetActivityEndTime("missing_event_time"), 0);

    m_Platform.ReceiveNativeMessage("InitFirebaseData", R"({"mValue":[{"mKey":"skin_new_event","mValue":"y"}]})");
    EXPECT_EQ(m_Platform.GetABTestData("skin_new_event"), std::optional<std::string>("y")) << "a later value replaces";
}

TEST_F(RemoteConfigRoutingTest, DeliveriesWithoutEntriesAreLoggedAndChangeNothing) {
    // In turn: an empty payload, text that is not JSON, an object without the list, an empty list,
    // and a number in the list's place.
    for (const char* delivery : {"", "not json", "{}", R"({"mValue":[]})", R"({"mValue":5})"}) {
        // Cleared per delivery, so that a line logged for an earlier payload cannot satisfy the
        // check for this one.
        m_Log.Clear();
        m_Platform.ReceiveNativeMessage("InitFirebaseData", delivery);
        EXPECT_TRUE(m_Log.Has(engine::LogType::Log, "Firebase list")) << delivery;
    }
    EXPECT_EQ(m_Platform.GetABTestData("skin_new_event"), std::nullopt);
}

// The comparison is exact: lower-case "true" sets the flag, and "TRUE" clears it again. The flag
// changes at once, but the announcement waits for the next event update.
TEST_F(RemoteConfigRoutingTest, TheIdentityAnswerIsKeptAndAnnounced) {
    int announced = 0;
    m_Events.Subscribe(
        UpdateResourceEventArgs::EventId, [&announced](appfw::EventSender, const appfw::GameEventArgs& e) {
            // The event carries different kinds of resource change under one id, so the handler
            // filters by EventType. The cast holds because the subscription is for this id.
            if (static_cast<const UpdateResourceEventArgs&>(e).EventType == UpdateResourceEventType::RealName)
                ++announced;
        });
    m_Platform.ReceiveNativeMessage("RealName", "true");
    EXPECT_TRUE(m_Platform.mIsRealName);
    EXPECT_EQ(announced, 0) << "queued";
    m_Events.Update();
    EXPECT_EQ(announced, 1);
    m_Platform.ReceiveNativeMessage("RealName", "TRUE");
    EXPECT_FALSE(m_Platform.mIsRealName);
}

TEST_F(SdkTest, ALoginAnswerGoesToThePlayerRecordAndTheCallbackHearsIt) {
    std::vector<std::string> heard;
    // The callback is registered before the answer arrives. It may be handed a null pointer, so
    // that case is noted as "none" instead of being read.
    m_Platform.LoginState().Login(
        m_Platform.Platform(),
        [&heard](const NetLoginData* r) { heard.push_back(r ? r->openid + " " + r->name : "none"); }, 0);
    // The bars separate the name, the portrait number and a rest that shows up in none of the
    // checked values. The 17 becomes the end of the portrait path, both in the player record and
    // in what the callback gets.
    m_Platform.ReceiveNativeMessage("LoginData", "Ann|17|rest");
    EXPECT_EQ(PlayerService::Instance().userData.mName, "Ann");
    EXPECT_EQ(PlayerService::Instance().userData.mIconUrl, "PlayerIcon/ui_Common_portrait_17");
    EXPECT_EQ(heard, std::vector<std::string>{"Ann PlayerIcon/ui_Common_portrait_17"});
}

TEST_F(SdkTest, ALoginAvatarThatIsNoneOfTheGamesOwnLeavesTheAvatarAsItIs) {
    support::LogRecorder log;
    // A known portrait is set first, so that an avatar left alone can be told from one that was
    // reset. The name from the same answer is still taken.
    PlayerService::Instance().userData.mIconUrl = "PlayerIcon/ui_Common_portrait_3";
    m_Platform.ReceiveNativeMessage("LoginData", "Bo|https://icon|rest");
    EXPECT_EQ(PlayerService::Instance().userData.mName, "Bo");
    EXPECT_EQ(PlayerService::Instance().userData.mIconUrl, "PlayerIcon/ui_Common_portrait_3");
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "avatar is kept"));
}

// ---- Analytics.

constexpr const char* kEventTable =
    "#\tId\tDesc\tEventName\tFirebase\tVatu\tPivra\n"
    "#\tint\tcomment\tstring\tbool\tbool\tbool\n"
    "\t1\t\tall_three\ttrue\ttrue\ttrue\n"
    "\t2\t\tfirebase_only\ttrue\tfalse\tfalse\n"
    "\t3\t\tnowhere\tfalse\tfalse\tfalse\n"
    "\t4\t\tLevel_Up\tfalse\tfalse\ttrue\n"
    "\t5\t\tgame_result_show\ttrue\tfalse\tfalse\n";

// One event sent through the table above, with the exact native calls it must cause, in order.
struct EventRouting {
    const char* Name;
    const char* Event;
    bool WithParameters;
    std::vector<std::string> Calls;
};

// With parameters, Firebase gets the name and the JSON as two arguments, and the other two outlets
// get one argument joined by a bar. Without parameters the JSON part is empty, not "{}", but the
// bar stays.
const EventRouting kRoutings[] = {
    {"EveryOutlet", "all_three", true,
     {R"(OnEventCount all_three {"level":"3"})", R"(CustomProjectMethod sendVatuEvent all_three|{"level":"3"})",
      R"(CustomProjectMethod sendPivraEvent all_three|{"level":"3"})"}},
    {"EmptyParametersLeaveTheBar", "all_three", false,
     {"OnEventCount all_three ", "CustomProjectMethod sendVatuEvent all_three|",
      "CustomProjectMethod sendPivraEvent all_three|"}},
    {"OneOutlet", "firebase_only", true, {R"(OnEventCount firebase_only {"level":"3"})"}},
    {"NoOutlet", "nowhere", true, {}},
    {"PivraTakesTheNameInLowerCase", "Level_Up", false, {"CustomProjectMethod sendPivraEvent level_up|"}},
    {"AnEventWithoutARowIsDropped", "not_in_table", true, {}},
};

class AnalyticsRoutingTest : public SdkTest, public ::testing::WithParamInterface<EventRouting> {};

TEST_P(AnalyticsRoutingTest, ReachesTheOutletsOfItsRow) {
    // The table has to be there before the event is sent; an event that comes earlier is dropped,
    // as the last test shows.
    LoadEventTable(kEventTable);
    const EventRouting& c = GetParam();
    std::map<std::string, std::string> parameters;
    if (c.WithParameters) parameters["level"] = "3";
    m_Sdk.NewOnEventCount(c.Event, parameters);
    EXPECT_EQ(m_Script->Calls, c.Calls);
}

INSTANTIATE_TEST_SUITE_P(Events, AnalyticsRoutingTest, ::testing::ValuesIn(kRoutings),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SdkTest, TheBattleParametersComeFromTheModeThePlayerAndTheABGroup) {
    // The mode and the number of games are set in their services, not passed in, because
    // FillBattleParameters collects them from there.
    GameService::Instance().SetCurrentMode(GameMode::TeamMode);
    PlayerService::Instance().userData.mPlayGameNums = 4;
    m_Sdk.FillBattleParameters();
    // The whole map is compared, so an additional parameter fails the test too.
    EXPECT_EQ(m_Sdk.ParameDict,
              (std::map<std::string, std::string>{{"kt_abtest_mode", "0"}, {"kt_game", "4"}, {"kt_mode", "team"}}));
}

// 22011 leads to the game_result_show event, while 22012 and 22009 send nothing. The mode decides
// kt_mode, and ActivityMode is sent as "huodong".
TEST_F(SdkTest, OnlyTheResultShownEventIsSentWithTheBattleParameters) {
    LoadEventTable(kEventTable);
    PlayerService::Instance().userData.mPlayGameNums = 2;
    const struct {
        int Id;
        GameMode Mode;
        std::vector<std::string> Calls;
    } cases[] = {
        {22011, GameMode::Survival,
         {R"(OnEventCount game_result_show {"kt_abtest_mode":"0","kt_game":"2","kt_mode":"survival"})"}},
        {22011, GameMode::ActivityMode,
         {R"(OnEventCount game_result_show {"kt_abtest_mode":"0","kt_game":"2","kt_mode":"huodong"})"}},
        {22012, GameMode::Survival, {}},
        {22009, GameMode::Endless, {}},
    };
    for (const auto& c : cases) {
        // The script collects calls across the loop, so it is emptied to leave just those of this
        // case.
        m_Script->Clear();
        GameService::Instance().SetCurrentMode(c.Mode);
        // The five numbers after the id appear in no expected call; the parameters sent are the
        // three that FillBattleParameters sets.
        m_Sdk.ResultEvent(c.Id, 100, 20, 3, 1, 60);
        EXPECT_EQ(m_Script->Calls, c.Calls) << c.Id;
    }
}

// The same event is sent twice and one call arrives: the early one is not kept for later. Code
// that must have its event counted has to wait for the table.
TEST_F(SdkTest, EventsBeforeTheTableLoadsAreDroppedAndLaterOnesRouted) {
    m_Sdk.NewOnEventCount("firebase_only", {});
    LoadEventTable(kEventTable);
    m_Sdk.NewOnEventCount("firebase_only", {});
    EXPECT_EQ(m_Script->Calls, std::vector<std::string>{"OnEventCount firebase_only "});
}

}  // namespace
}  // namespace qk::main::testing
