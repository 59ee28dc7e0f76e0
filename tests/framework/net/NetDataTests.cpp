// The request record: the envelope's members, order and escaping, the body forms, the texts of queued
// and plain requests, and reading replies into ResponseData (the base handler's payload types).
#include <gtest/gtest.h>

#include "framework/core/QKDictionaryData.h"
#include "framework/core/QKValue.h"
#include "framework/net/CommandDelegate.h"
#include "framework/net/NetData.h"
#include "framework/net/NetRecords.h"
#include "runtime/appfw/json/Json.h"
#include "runtime/engine/storage/PersistentDataPath.h"
#include "tests/framework/net/NetTestSupport.h"

namespace qk {
namespace {

// Checks the text a request produces for sending and the typed payload read back from a reply,
// without a server. The tests build NetData records and compare Serialize and BodyText with exact
// texts or parsed members, then pass reply texts through CommandDelegate or DeSerialize and look
// into ResponseData with any_cast. The fixture points the persistent data path at a temporary
// folder after the base's set-up and clears it before the base's tear-down. NetData::PlayerId is
// static, so a test that changes it has to put it back.
class NetDataTest : public test::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        engine::SetPersistentDataPath(m_Data.Path());
    }
    void TearDown() override {
        // The folder object is a member and outlives this call, so the path is cleared while the
        // folder is still there and the next test does not inherit it.
        engine::SetPersistentDataPath({});
        RegistryTest::TearDown();
    }
    test::TempFolder m_Data;
};

// A friend defined inside the class is found only through argument-dependent lookup, so WriteJson
// has to be called unqualified with a Level. OrderedJson keeps the order of writing, which the
// expected envelope relies on.
struct Level {
    int level = 3;
    std::string name = "snake";
    friend void WriteJson(appfw::OrderedJson& out, const Level& l) {
        out["level"] = l.level;
        out["name"] = l.name;
    }
};

TEST_F(NetDataTest, EnvelopeHasItsMembersInOrderWithoutBlanks) {
    NetData request("login", NetData::ToPayload(Level{}), nullptr, false, true, true);
    // Built after the request, because the sequence number in "mTimestamp" is the request's own
    // Index. The whole text is compared, so a moved member or an added blank fails the test.
    const std::string expected = R"({"mCommand":"login","mTimestamp":")" + std::to_string(request.Index) +
                                 R"(","mChannelId":"default","mData":{"level":3,"name":"snake"},"mDeviceId":")" +
                                 m_Config.DeviceUniqueIdentifier() +
                                 R"(","mPlayerId":"","mAreaId":"0","mVersion":"1.0.0","mGameId":1})";
    EXPECT_EQ(request.Serialize(), expected);
    // An empty identifier would be missing from both texts alike and the comparison would still
    // pass, so it is checked separately.
    EXPECT_FALSE(m_Config.DeviceUniqueIdentifier().empty());
}

TEST_F(NetDataTest, EnvelopeTextsAreEscaped) {
    NetData::PlayerId = "p\"1\\";
    NetData request("cmd\"\n", NetData::ToPayload(std::string("quote \" and </tag>")), nullptr, false, true, true);
    // Parsing the text back checks that the values survive without fixing which escape is used for
    // each character.
    const appfw::JsonParseResult parsed = appfw::ParseJson(request.Serialize());
    // Cleared before the first ASSERT, which leaves the test on failure and would hand the changed
    // id to later tests.
    NetData::PlayerId.clear();
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.value["mCommand"], "cmd\"\n");
    EXPECT_EQ(parsed.value["mPlayerId"], "p\"1\\");
    EXPECT_EQ(parsed.value["mData"], "quote \" and </tag>");
}

TEST_F(NetDataTest, BodyForms) {
    // Body is the bare text and EnvelopeData what "mData" holds. Without data, IsToJson decides
    // between "{}" and an empty text. Text that holds a JSON object goes into the envelope as that
    // object, while "hello" becomes a quoted string.
    const struct {
        const char* Name;
        NetData::Payload Data;
        bool IsToJson;
        const char* Body;
        const char* EnvelopeData;  // the "mData" member's JSON
    } cases[] = {
        {"no data as JSON", std::nullopt, true, "{}", "{}"},
        {"record as JSON", appfw::OrderedJson{{"a", 1}}, true, R"({"a":1})", R"({"a":1})"},
        {"no data as text", std::nullopt, false, "", R"("")"},
        {"plain text", NetData::ToPayload(std::string("hello")), false, "hello", R"("hello")"},
        {"text holding JSON", NetData::ToPayload(std::string(R"({"b":[1,2]})")), false, R"({"b":[1,2]})",
         R"({"b":[1,2]})"},
        {"number", NetData::ToPayload(5), false, "5", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        NetData request("c", c.Data, nullptr, false, true, c.IsToJson);
        EXPECT_EQ(request.BodyText(), c.Body);
        const appfw::JsonParseResult parsed = appfw::ParseJson(request.Serialize());
        ASSERT_TRUE(parsed.ok);
        // Both sides are parsed, so spacing does not matter here.
        EXPECT_EQ(appfw::ParseJson(c.EnvelopeData).value, parsed.value["mData"]);
        EXPECT_TRUE(parsed.value["mGameId"].is_number());
        EXPECT_EQ(parsed.value["mAreaId"], "0");
    }
}

TEST_F(NetDataTest, QueuedPlainAndReadyRequests) {
    // Has to exist before the requests, so that their creation times come from the fake clock.
    test::FakeClock clock;
    NetData queued("q", std::nullopt, nullptr, true, true, true);
    NetData plain("p", appfw::OrderedJson{{"x", 1}}, nullptr, false, true, true);
    plain.ThirdPartyUrl = true;
    NetData ready("r", std::nullopt, nullptr, false, true, true);
    ready.SerializedStr = "ready";
    // One creation time serves for all three requests, since the fake clock is not advanced until
    // they exist.
    const std::int64_t created = queued.Time;
    clock.Advance(std::chrono::milliseconds(250));
    EXPECT_EQ(queued.Serialize(), "");
    EXPECT_EQ(plain.Serialize(), R"({"x":1})");
    EXPECT_EQ(ready.Serialize(), "ready");
    EXPECT_EQ(queued.Time, created + 250);  // set again when serialised
    EXPECT_EQ(plain.Time, created + 250);
    EXPECT_EQ(ready.Time, created);  // a ready text is sent as it is
}

TEST_F(NetDataTest, BaseHandlerReadsTheFrameworkCommandsPayloads) {
    CommandDelegate handler;
    NetData dictionary("findDictionaryApi", std::nullopt, nullptr, false, true, true);
    handler.ExecuteCommand(dictionary, R"({"mValue":[{"mKey":"k","mValue":"v"}]})");
    // The pointer form of any_cast gives null for another type instead of throwing, so the ASSERT
    // can stop the test before the pointer is used.
    const auto* entries = std::any_cast<QKArray<QKDictionary>>(&dictionary.ResponseData);
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->Count(), 1);
    EXPECT_EQ(entries->Item(0)->Value(), "v");

    NetData mail("checkMail", std::nullopt, nullptr, false, true, true);
    // The command decides the payload type, not the text: "{}" still gives a QKIntValue here,
    // while the same text for "login" below leaves ResponseData empty.
    handler.ExecuteCommand(mail, "{}");
    EXPECT_NE(std::any_cast<QKIntValue>(&mail.ResponseData), nullptr);

    NetData other("login", std::nullopt, nullptr, false, true, true);
    handler.ExecuteCommand(other, "{}");
    EXPECT_FALSE(other.ResponseData.has_value());
}

TEST_F(NetDataTest, DeSerializeKeepsTheOldPayloadForEmptyOrBadText) {
    NetData request("time", std::nullopt, nullptr, false, true, true);
    // A marker of another type than NetLoginData: had it been replaced, the any_cast to
    // std::string would throw and fail the test.
    request.ResponseData = std::string("before");
    request.DeSerialize<NetLoginData>("");
    EXPECT_EQ(std::any_cast<std::string>(request.ResponseData), "before");
    test::LogRecorder log;
    // This is well-formed JSON with a number where openid holds text, so it is the conversion that
    // fails, not the parsing.
    request.DeSerialize<NetLoginData>(R"({"openid":5})");
    EXPECT_EQ(std::any_cast<std::string>(request.ResponseData), "before");
    request.DeSerialize<NetLoginData>(R"({"mState":1,"openid":"o","name":"n"})");
    const auto* login = std::any_cast<NetLoginData>(&request.ResponseData);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->openid, "o");
    EXPECT_EQ(login->mState, CallBackStatus::CALL_SUCCESS);
}

}  // namespace
}  // namespace qk
