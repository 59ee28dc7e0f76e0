// Records as JSON: member names are the field names, absent members keep their defaults, a member of
// the wrong type is a reported failure; the dictionary table stored under "QKDictionaryData".
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/BuildInfo.h"
#include "framework/core/ObjectConvert.h"
#include "framework/core/QKDictionaryData.h"
#include "framework/core/QKList.h"
#include "framework/core/QKModelBase.h"
#include "framework/core/QKValue.h"
#include "framework/core/VersionInfo.h"
#include "framework/net/NetRecords.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

using engine::LogType;

// A native callback record in the usual shape.
struct AdResult : QKModelBase {
    int mStatus = 0;
    // A default that is not empty lets a test tell an absent member from one read as an empty
    // text.
    std::string mPlaceId = "none";

    // A friend defined inside the class is found through its argument type, so the mapper can call
    // it without knowing the record.
    friend void ReadJson(appfw::JsonReader& reader, AdResult& r) {
        reader.Read("mStatus", r.mStatus);
        reader.Read("mPlaceId", r.mPlaceId);
    }
    // The order of these assignments is the order of the members in the written text, which the
    // tests compare exactly.
    friend void WriteJson(appfw::OrderedJson& out, const AdResult& r) {
        out["mStatus"] = r.mStatus;
        out["mPlaceId"] = r.mPlaceId;
    }
};

TEST(Records, MembersAreNamedAfterTheFields) {
    AdResult ad;
    ad.mStatus = 1;
    ad.mPlaceId = "revive";
    EXPECT_EQ(QKModelBase::Serialization(ad), R"({"mStatus":1,"mPlaceId":"revive"})");

    const std::string build = QKModelBase::Serialization(BuildInfo());
    // rfind with position 0 can only match at the start, so this checks a prefix without searching
    // the whole text.
    EXPECT_EQ(build.rfind(R"({"mGameVersion":"","mInternalGameVersion":0,"mNewVersion":"")", 0), 0u);
    // The closing brace is part of the searched text, so mEND_OF_JSON must be the last member
    // written.
    EXPECT_NE(build.find(R"("mStronger":0,"mShenhe":0,"mAndroidAppUrl":"","mEND_OF_JSON":""})"), std::string::npos);
    EXPECT_EQ(QKModelBase::Serialization(VersionInfo()).rfind(R"({"ForceGameUpdate":false,"LatestGameVersion":"")", 0),
              0u);
}

TEST(Records, ReadsAreTolerantOfAbsentAndUnknownMembers) {
    // mExtra has no field in the record and is skipped, even though its value is an array.
    const std::optional<AdResult> ad = QKModelBase::Create<AdResult>(R"({"mStatus":2,"mExtra":[1,2]})");
    ASSERT_TRUE(ad.has_value());
    EXPECT_EQ(ad->mStatus, 2);
    EXPECT_EQ(ad->mPlaceId, "none");  // absent: the default stays

    const std::optional<BuildInfo> build =
        QKModelBase::Create<BuildInfo>(R"({"mInternalGameVersion":7,"mStronger":1,"mAndroidAppUrl":"https://x/y"})");
    ASSERT_TRUE(build.has_value());
    EXPECT_EQ(build->InternalGameVersion(), 7);
    EXPECT_EQ(build->Stronger(), 1);
    EXPECT_EQ(build->AndroidAppUrl(), "https://x/y");
    EXPECT_EQ(build->GameVersion(), "");

    const std::optional<VersionInfo> version =
        QKModelBase::Create<VersionInfo>(R"({"ForceGameUpdate":true,"InternalResourceVersion":12})");
    ASSERT_TRUE(version.has_value());
    EXPECT_TRUE(version->ForceGameUpdate);
    EXPECT_EQ(version->InternalResourceVersion, 12);
}

TEST(Records, UnreadableTextIsAReportedFailure) {
    test::LogRecorder log;
    // Well-formed JSON whose member has the wrong type; the next line is text that is not JSON at
    // all. Each gives an empty result and logs one error.
    EXPECT_FALSE(QKModelBase::Create<AdResult>(R"({"mStatus":"one"})").has_value());
    EXPECT_FALSE(QKModelBase::Create<AdResult>("{mStatus:").has_value());
    EXPECT_EQ(log.Count(LogType::Error), 2);
    // The message names the member, so a bad field can be found from the log alone.
    EXPECT_TRUE(log.Has(LogType::Error, "mStatus"));

    AdResult row;
    EXPECT_FALSE(row.ParseDataRow(std::string_view("1\t2"), nullptr));  // a JSON record is no table row
}

// Read, then written again: stored and wire texts must come back byte for byte, members in the
// record's order whatever order the text had, absent ones as their defaults.
template <class T>
std::string Rewritten(std::string_view text) {
    // An unreadable text becomes a word that equals none of the expected texts, so the row fails
    // in the comparison instead of reading an empty optional.
    const std::optional<T> read = MapperJsonHelper::ToObject<T>(text);
    return read ? MapperJsonHelper::ToJson(*read) : "unreadable";
}

TEST(Records, StoredAndWireFormsComeBackByteForByte) {
    const struct {
        const char* Record;
        // Holds one instantiation of Rewritten per row, which lets records of unrelated types
        // share the table.
        std::function<std::string(std::string_view)> RoundTrip;
        const char* Text;
        // Null means the text must come back unchanged. Otherwise this is the expected text, as
        // for the reordered login, where the absent mState is written as 1. QKIntValue reads
        // mValue but writes no member, so its row expects "{}".
        const char* Written;
    } cases[] = {
        {"login", Rewritten<NetLoginData>, R"({"mState":2,"openid":"o","name":"n"})", nullptr},
        {"login reordered", Rewritten<NetLoginData>, R"({"name":"n","openid":"o"})",
         R"({"mState":1,"openid":"o","name":"n"})"},
        {"condition", Rewritten<QKCondition>, R"({"any":1})", "{}"},
        {"mail", Rewritten<QKMail>, "{}", nullptr},
        {"notice", Rewritten<NoticeData>, "{}", nullptr},
        {"entry", Rewritten<QKDictionary>, R"({"mValue":"v","mKey":"k"})", R"({"mKey":"k","mValue":"v"})"},
        {"table", Rewritten<QKDictionaryData>, R"({"mList":[{"mKey":"a","mValue":"1"},{"mKey":"b","mValue":""}]})",
         nullptr},
        {"empty table", Rewritten<QKDictionaryData>, "{}", R"({"mList":[]})"},
        {"list", Rewritten<QKList<int>>, R"({"mValue":[4,5]})", nullptr},
        {"array", Rewritten<QKArray<QKDictionary>>, R"({"mValue":[{"mKey":"a","mValue":"1"}]})", nullptr},
        {"int value", Rewritten<QKIntValue>, R"({"mValue":3})", "{}"},
        {"text value", Rewritten<QKStringValue>, "{}", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(c.RoundTrip(c.Text), c.Written ? c.Written : c.Text) << c.Record;
}

TEST(Records, TextFormsOfAnalyticsValues) {
    EXPECT_EQ(ObjectConvert::toString(42, "0"), "42");
    EXPECT_EQ(ObjectConvert::toString(true, ""), "True");
    // An absent value gives the second argument; the calls above ignore it because they have a
    // value.
    EXPECT_EQ(ObjectConvert::toString(std::nullopt, "none"), "none");
}

class QKDictionaryDataTest : public ::testing::Test {
protected:
    // Kept in memory and shared by the tables of one test, so a second table built on it sees what
    // a restarted game would load.
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
};

TEST_F(QKDictionaryDataTest, ChangesAreStoredAtOnceAndReadBackAfterARestart) {
    QKDictionaryData table(&m_Settings);
    // Asking for a missing key also adds it with the given default, which is why the different
    // default on the next line is ignored.
    EXPECT_EQ(table.GetValue("ShowInterstitial", "0"), "0");
    EXPECT_EQ(table.GetValue("ShowInterstitial", "9"), "0");  // the first default was added
    table.SetValue("ShowInterstitial", std::int64_t{1'700'000'000'000});
    table.SetValue("Channel", "default");
    // No save is called between the changes and this check. The changed key keeps its place in the
    // list, and the 64-bit number is stored as decimal text.
    EXPECT_EQ(
        m_Settings.GetString("QKDictionaryData"),
        R"({"mList":[{"mKey":"ShowInterstitial","mValue":"1700000000000"},{"mKey":"Channel","mValue":"default"}]})");

    QKDictionaryData restarted(&m_Settings);
    EXPECT_EQ(restarted.GetLong("ShowInterstitial", 0), 1'700'000'000'000);
    // Stops the test on null, because the next line dereferences the result.
    ASSERT_NE(restarted.GetDictionary("Channel"), nullptr);
    EXPECT_EQ(restarted.GetDictionary("Channel")->Value(), "default");
    EXPECT_EQ(restarted.GetDictionary("Missing"), nullptr);
}

TEST_F(QKDictionaryDataTest, BadStoredValuesAnswerTheDefault) {
    test::LogRecorder log;
    // The key appears twice: the first entry wins and the repeat is logged as an error.
    m_Settings.SetString("QKDictionaryData",
                         R"({"mList":[{"mKey":"Stamp","mValue":"12a"},{"mKey":"Stamp","mValue":"3"}]})");
    QKDictionaryData table(&m_Settings);
    // "12a" is not read as 12: a text that is not wholly a number gives the caller's default.
    EXPECT_EQ(table.GetLong("Stamp", 5), 5);
    // The key exists, so the add is refused and logged, and the value stays "12a".
    table.AddData({"Stamp", "4"}, true);
    EXPECT_EQ(table.GetValue("Stamp", ""), "12a");
    EXPECT_EQ(log.Count(LogType::Error), 3);  // the repeated key, the number, the refused add

    // Text that does not parse leaves a new table empty, so the lookup below falls back to its
    // default.
    m_Settings.SetString("QKDictionaryData", "not json");
    EXPECT_EQ(QKDictionaryData(&m_Settings).GetValue("Stamp", "new"), "new");
}

}  // namespace
}  // namespace qk
