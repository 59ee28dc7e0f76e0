// Settings over the in-memory helper: typed values with defaults, and records as JSON text that are
// missing, readable or unreadable.
#include <gtest/gtest.h>

#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace appfw {
namespace {

// Checks typed settings and whole records over a helper that keeps everything in memory. A record
// is stored as JSON text through the two conversion functions below it. TryGetObject tells a
// missing record from an unreadable one, while GetObject answers the default for both. Every
// unreadable read is also logged as an error.
struct GoodsRecord {
    int gid = 0;
    int nums = 0;
    bool operator==(const GoodsRecord&) const = default;
};
// The JSON library finds this pair by argument-dependent lookup, so both functions must stay in
// the namespace of the record.
void to_json(nlohmann::json& j, const GoodsRecord& r) { j = {{"gid", r.gid}, {"nums", r.nums}}; }
void from_json(const nlohmann::json& j, GoodsRecord& r) {
    // at throws on a missing key and get_to on a wrong type. In the "wrong shape" row the text "x"
    // fails here, and the component has to turn that exception into Unreadable.
    j.at("gid").get_to(r.gid);
    j.at("nums").get_to(r.nums);
}

class SettingComponentTest : public ::testing::Test {
protected:
    SettingComponent m_Settings{std::make_unique<MemorySettingHelper>()};
    testing::LogCapture m_Log;
};

TEST_F(SettingComponentTest, TypedValuesFallBackToTheirDefault) {
    EXPECT_FLOAT_EQ(m_Settings.GetFloat("Setting.MusicVolume", 0.7f), 0.7f);
    m_Settings.SetFloat("Setting.MusicVolume", 0.25f);
    m_Settings.SetBool("Setting.MusicMuted", true);
    m_Settings.SetString("Setting.Language", "English");
    m_Settings.SetInt("CodeVersion", 3);
    EXPECT_FLOAT_EQ(m_Settings.GetFloat("Setting.MusicVolume", 0.7f), 0.25f);
    EXPECT_TRUE(m_Settings.GetBool("Setting.MusicMuted"));
    EXPECT_EQ(m_Settings.GetString("Setting.Language"), "English");
    EXPECT_EQ(m_Settings.GetInt("Setting.Language", -1), -1);  // a text is not read as a number
    // The names come back sorted, not in the order in which they were set.
    EXPECT_EQ(m_Settings.GetAllSettingNames(),
              (std::vector<std::string>{"CodeVersion", "Setting.Language", "Setting.MusicMuted", "Setting.MusicVolume"}));
    EXPECT_TRUE(m_Settings.RemoveSetting("CodeVersion"));
    EXPECT_FALSE(m_Settings.RemoveSetting("CodeVersion"));
    // Four settings were made and one was removed; the second removal found nothing and changed no
    // count.
    EXPECT_EQ(m_Settings.Count(), 3);
}

TEST_F(SettingComponentTest, RecordsAreStoredAsJsonText) {
    struct Case {
        const char* name;
        const char* stored;  // null: no setting
        SettingReadResult result;
        GoodsRecord got;  // what GetObject with the default {9, 9} answers
    };
    const Case cases[] = {
        {"missing", nullptr, SettingReadResult::Missing, {9, 9}},
        {"readable", R"({"gid":1001,"nums":5})", SettingReadResult::Read, {1001, 5}},
        {"not JSON", "{gid:", SettingReadResult::Unreadable, {9, 9}},
        {"wrong shape", R"({"gid":"x"})", SettingReadResult::Unreadable, {9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty store, so no row can read the text of the one before.
        m_Settings.RemoveAllSettings();
        if (c.stored) m_Settings.SetString("GoodsData", c.stored);
        GoodsRecord record;
        EXPECT_EQ(m_Settings.TryGetObject("GoodsData", record), c.result);
        EXPECT_EQ(m_Settings.GetObject<GoodsRecord>("GoodsData", {9, 9}), c.got);
    }
    // Two unreadable rows times two reads, one by TryGetObject and one by GetObject, give 4. A
    // missing record logs no error.
    EXPECT_EQ(m_Log.Errors().size(), 4u);  // each unreadable record, read twice, named in the log
    EXPECT_NE(m_Log.Errors().front().find("GoodsData"), std::string::npos);

    m_Settings.SetObject("GoodsData", GoodsRecord{7, 2});
    // The library writes object keys in alphabetical order and without spaces, so the exact text
    // can be compared.
    EXPECT_EQ(m_Settings.GetString("GoodsData"), R"({"gid":7,"nums":2})");
    EXPECT_EQ(m_Settings.GetObject<GoodsRecord>("GoodsData"), (GoodsRecord{7, 2}));
    // Without a default, a missing record reads as a value-initialised one, {0, 0}.
    EXPECT_EQ(m_Settings.GetObject<GoodsRecord>("Missing"), GoodsRecord{});
}

}  // namespace
}  // namespace appfw
