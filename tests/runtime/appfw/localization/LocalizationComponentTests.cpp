// Localisation: the missing-key and format-error texts, the default "{N}" formatter and an injected one,
// the raw-string store, and dictionary reads reported as events with the requester's user data.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/localization/LoadDictionaryEvents.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace appfw {
namespace {

// Dictionary text "key=value" per line; a line without '=' fails the parse.
class LineDictionaryHelper final : public ILocalizationHelper {
public:
    Language SystemLanguage() const override { return Language::French; }
    // Strings are added line by line, so a failure leaves the earlier lines in the store:
    // "1601=Go\nbroken" returns false with one string added. A key that AddRawString refuses, such
    // as an empty or repeated one, also fails the parse. Empty text succeeds.
    bool ParseData(LocalizationComponent& localization, std::string_view text, UserData) override {
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            // On the last line end is npos and substr takes all that is left.
            const std::string_view line = text.substr(0, end);
            const std::size_t equals = line.find('=');
            // The npos test must come first, because equals + 1 would wrap to 0. Only the first
            // '=' splits, so a value may contain more of them.
            if (equals == std::string_view::npos || !localization.AddRawString(line.substr(0, equals), line.substr(equals + 1)))
                return false;
            // Without the npos case end + 1 would wrap to 0 and the last line would be parsed
            // forever. A final newline leaves empty text and ends the loop.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        }
        return true;
    }
};

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Localization.SetHelper(std::make_unique<LineDictionaryHelper>());
        // Successes and failures go to the same string, so a test also sees when a read reports
        // twice or in both ways.
        m_Events.Subscribe(LoadDictionarySuccessEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            const auto& args = static_cast<const LoadDictionarySuccessEventArgs&>(e);
            // Shows whether the pointer given to ReadData came back unchanged.
            m_Reports += "ok " + args.DictionaryAssetName + (args.UserData == this ? " mine;" : " other;");
        });
        m_Events.Subscribe(LoadDictionaryFailureEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            const auto& args = static_cast<const LoadDictionaryFailureEventArgs&>(e);
            m_Reports += "failed " + args.DictionaryAssetName + ": " + args.ErrorMessage + ";";
        });
    }
    // Installs a reader that only stores its answer in m_Pending; the read finishes when the test
    // calls that. No content stands for a missing asset.
    void SetReader(std::optional<std::string> content) {
        m_Localization.SetAssetReader([this, content](const std::string& name, AssetReadCallback done) {
            AssetReadResult result;
            result.Success = content.has_value();
            result.Content = content.value_or("");
            result.ErrorMessage = "missing " + name;
            // Copies are captured because the callback and the result are gone once the reader
            // returns.
            m_Pending = [done, result] { done(result); };
        });
    }

    EventComponent m_Events;
    // Has to stay below m_Events: members are built in order of declaration and destroyed in
    // reverse, and this one is given the event component.
    LocalizationComponent m_Localization{m_Events};
    std::function<void()> m_Pending;  // the reader completes on a later frame
    std::string m_Reports;
    testing::LogCapture m_Log;
};

TEST_F(LocalizationTest, GetStringTexts) {
    m_Localization.AddRawString("1601", "Level {0} of {1}");
    m_Localization.AddRawString("Zoom", "x{0} {1} {0:F2}");
    struct Case {
        const char* name;
        std::string got;
        const char* expected;
    };
    // GetString runs while the table is built, so these texts come from the default formatter, not
    // from the one set further down.
    const Case cases[] = {
        {"missing key", m_Localization.GetString("9999"), "<NoKey>9999"},
        {"missing key with arguments", m_Localization.GetString("9999", 1), "<NoKey>9999"},
        {"no arguments: raw text", m_Localization.GetString("1601"), "Level {0} of {1}"},
        {"int and text", m_Localization.GetString("1601", 3, "ten"), "Level 3 of ten"},
        {"float, flag, unknown item kept", m_Localization.GetString("Zoom", 0.5f, true), "x0.5 True {0:F2}"},
        {"argument missing", m_Localization.GetString("1601", 3), "<Error>1601,Level {0} of {1}"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;

    // The injected formatter replaces the default entirely: the items stay unfilled and the 2 is
    // the number of arguments it received.
    m_Localization.SetFormatter([](std::string_view format, std::span<const StringArg> args) -> std::optional<std::string> {
        return std::string(format) + "|" + std::to_string(args.size());
    });
    EXPECT_EQ(m_Localization.GetString("1601", 1, 2), "Level {0} of {1}|2");
}

TEST_F(LocalizationTest, RawStringStoreRefusesEmptyAndDuplicateKeys) {
    EXPECT_TRUE(m_Localization.AddRawString("a", "1"));
    EXPECT_FALSE(m_Localization.AddRawString("a", "2"));
    EXPECT_FALSE(m_Localization.AddRawString("", "3"));
    // The refused second add must not have replaced the first value.
    EXPECT_EQ(*m_Localization.GetRawString("a"), "1");
    EXPECT_EQ(m_Localization.GetRawString("b"), nullptr);
    EXPECT_TRUE(m_Localization.RemoveRawString("a"));
    EXPECT_FALSE(m_Localization.HasRawString("a"));
    // The store is empty after the removal above, so RemoveAllRawStrings needs a new entry to work
    // on.
    m_Localization.AddRawString("b", "2");
    m_Localization.RemoveAllRawStrings();
    EXPECT_EQ(m_Localization.DictionaryCount(), 0);
}

TEST_F(LocalizationTest, ReadDataReportsItsOutcomeOnTheNextEventUpdate) {
    struct Case {
        const char* name;
        std::optional<std::string> content;
        const char* reports;
        int strings;
    };
    const Case cases[] = {
        {"read and parsed", "1601=Go\n1602=Stop", "ok Default.json mine;", 2},
        {"asset missing", std::nullopt, "failed Default.json: missing Default.json;", 0},
        {"parse fails half way", "1601=Go\nbroken", "failed Default.json: the dictionary helper could not parse 'Default.json';", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Left-over strings would spoil the count, and a second "1601" would be refused as a
        // duplicate and fail the parse.
        m_Localization.RemoveAllRawStrings();
        m_Reports.clear();
        SetReader(c.content);
        m_Localization.ReadData("Default.json", this);
        // ReadData must run first, since it is what makes the reader fill m_Pending.
        m_Pending();
        EXPECT_EQ(m_Reports, "");  // reports are queued events
        m_Events.Update();
        EXPECT_EQ(m_Reports, c.reports);
        EXPECT_EQ(m_Localization.DictionaryCount(), c.strings);
    }
}

TEST_F(LocalizationTest, ReadWithoutReaderFailsAndLateCompletionsAreIgnored) {
    m_Localization.ReadData("Default.json", this);
    m_Events.Update();
    EXPECT_EQ(m_Reports, "failed Default.json: no asset reader is set;");

    // Held by pointer so that it can be destroyed while its read is still open.
    auto shortLived = std::make_unique<LocalizationComponent>(m_Events);
    std::function<void()> late;
    shortLived->SetAssetReader([&late](const std::string&, AssetReadCallback done) {
        // The stored callback outlives the component, so it must find out for itself that its
        // target is gone.
        late = [done] { done({true, "1601=Go", ""}); };
    });
    shortLived->ReadData("Default.json", this);
    shortLived.reset();
    late();  // must not touch the destroyed component
    // The event component is still alive, so a report from the late completion would be counted
    // here.
    EXPECT_EQ(m_Events.EventCount(), 0);
}

TEST(Language, NamesRoundTrip) {
    EXPECT_EQ(LanguageName(Language::English), "English");
    EXPECT_EQ(LanguageName(Language::PortuguesePortugal), "PortuguesePortugal");
    // A value outside the enumeration gets a fallback name.
    EXPECT_EQ(LanguageName(static_cast<Language>(999)), "Unspecified");
    EXPECT_EQ(LanguageFromName("ChineseSimplified"), Language::ChineseSimplified);
    EXPECT_EQ(LanguageFromName("Vietnamese"), Language::Vietnamese);
    // Names are matched with regard to case.
    EXPECT_EQ(LanguageFromName("english"), std::nullopt);
}

}  // namespace
}  // namespace appfw
