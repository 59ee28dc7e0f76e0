// The framework's small helpers as tables: byte-count texts, white-space removal, the compressed text
// form, stack-frame lines, weighted and ranged draws from a seeded source, colour texts, shared waits,
// the show/hide guard and the designers' expectation calculator.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ColorUtils.h"
#include "framework/core/DeviceModelConfig.h"
#include "framework/core/GrowChanceExpectationCalculater.h"
#include "framework/core/QKMath.h"
#include "framework/core/QKObjectExtension.h"
#include "framework/core/QKString.h"
#include "framework/core/QKStringExt.h"
#include "framework/core/ShareWait.h"
#include "framework/core/StringUtils.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

// Runs each helper over a small table of inputs and expected results, with the input in the
// failure message so that a broken row can be found. Tests that draw random numbers seed the
// engine's generator first, because its state is shared and the draws have to repeat. Where a
// helper reports bad input, a log recorder made beforehand counts the messages. Helpers that act
// on objects or components get a scene of their own.
TEST(StringUtils, LengthStringsSwitchUnitsAtPowersOf1024) {
    const struct {
        std::int64_t Length;
        const char* Text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},  // single precision rounds 1023.999 up
        {1048576, "1.00 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"},
        {5368709120, "5.00 GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::GetLengthString(c.Length), c.Text) << c.Length;
}

TEST(StringUtils, CompressedTextRoundTripsAndBadTextIsNothing) {
    // Holds characters of several bytes and escaped quotes, so the round trip is checked on bytes
    // and not just on plain letters.
    const std::string text = "{\"mCommand\":\"名字\",\"mData\":{}}";
    const std::string compressed = StringUtils::CompressString(text);
    // Finding no character outside this set shows the result is pure Base64 and can be stored as
    // plain text.
    EXPECT_EQ(compressed.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(StringUtils::DecompressString(compressed), text);
    test::LogRecorder log;
    for (const char* bad : {"not base64!", "aGVsbG8=", ""}) {  // not Base64; Base64 of "hello", not GZip; empty
        EXPECT_EQ(StringUtils::DecompressString(bad), std::nullopt) << bad;
    }
    // One error for each bad text; the empty one is reported too, not treated as an empty result.
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
}

TEST(QKStringExt, RemoveWhitespaceDropsAsciiAndUnicodeSpaces) {
    const struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"", ""},
        {"a b\tc\r\nd\v\fe", "abcde"},
        {"\u00a0x\u3000y\u2003z\u2028", "xyz"},
        {"名 字", "名字"},
        {"\xff \xe2\x80", "\xff\xe2\x80"},  // ill-formed bytes stay
        {"\u200b", "\u200b"},              // zero-width space is not white space
    };
    // Only white space is removed. The two broken bytes in the last part of the ill-formed row are
    // kept, although they begin like the encoding of a Unicode space.
    for (const auto& c : cases) EXPECT_EQ(QKStringExt::RemoveWhitespace(c.Text), c.Expected) << c.Text;
    EXPECT_TRUE(QKStringExt::IsNullOrEmpty(""));
    EXPECT_FALSE(QKStringExt::IsNullOrEmpty(" "));
}

struct FrameCase {
    const char* Line;
    // Chooses which of the two patterns the line is matched against.
    bool WithFileInfo;
    // Empty when the line must not match. Without file information the class name stands in for
    // the file and the line is "0".
    std::optional<std::array<const char*, 4>> Expected;  // class, method, file, line
};

TEST(QKString, ParseFrameStringMatchesTheFrameLayouts) {
    using Frame = std::array<const char*, 4>;
    const FrameCase cases[] = {
        {"Game.Player.Move (System.Int32 x)", false, Frame{"Game.Player", "Move", "Game.Player", "0"}},
        {"UnityEngine.Debug:Log(Object)", false, Frame{"UnityEngine", "Debug:Log", "UnityEngine", "0"}},
        {"  at Game.Player.Move (int)", false, Frame{"Game.Player", "Move", "Game.Player", "0"}},
        {"A.B(x)(y)", false, Frame{"A", "B(x)", "A", "0"}},  // the longest method that leaves "(...)"
        {"A.B\n(x)", false, Frame{"A", "B", "A", "0"}},        // the optional blank may be a line feed
        {"A.B.C d", false, std::nullopt},
        {"Foo.Bar", false, std::nullopt},
        {"A.B (x", false, std::nullopt},
        {"", false, std::nullopt},
        {"Game.Player.Move (System.Int32 x) (at Assets/Scripts/Player.cs:42)", true,
         Frame{"Game.Player", "Move", "Player.cs", "42"}},
        {"A.B () [0x00001] in C:\\src\\A.cs:7", true, Frame{"A", "B", "A.cs", "7"}},
        {"A.B () in x|y.cs:3:15", true, Frame{"A", "B", "y.cs:3", "15"}},  // the last ":<digits>" ends the file
        {"A.B () in /x/<filename unknown>:0", true, Frame{"A", "B", "A", "0"}},
        {"A.B () (at <filename unknown>:0)", true, std::nullopt},  // no separator before the file
        {"A.B (a) (b) /f.cs:1", true, Frame{"A", "B", "f.cs", "1"}},
        {"Game.Player.Move (int)", true, std::nullopt},
        {"A.B ()\n /f.cs:1", true, std::nullopt},  // the file part does not cross a line feed
    };
    for (const FrameCase& c : cases) {
        const FramePattern& pattern =
            c.WithFileInfo ? QKString::FrameRegexWithFileInfo : QKString::FrameRegexWithoutFileInfo;
        const auto frame = QKString::ParseFrameString(pattern, c.Line);
        SCOPED_TRACE(c.Line);
        // Both must agree on whether there is a match. Stopping here on a mismatch keeps the code
        // below from reading an empty optional.
        ASSERT_EQ(frame.has_value(), c.Expected.has_value());
        if (!frame) continue;
        // The keys come back in this fixed order, which is what lets the values be compared by
        // position.
        EXPECT_EQ(frame->Keys(), (std::vector<std::string>{"class", "method", "file", "line"}));
        EXPECT_EQ(frame->Values(), (std::vector<std::string>{(*c.Expected)[0], (*c.Expected)[1], (*c.Expected)[2],
                                                             (*c.Expected)[3]}));
    }
}

// 4000 dots and 4000 closing brackets offer 4000 * 4000 = 16 million pairs of places to split the
// line. A matcher that tried each pair before giving up would make this test crawl.
TEST(QKString, ParseFrameStringStaysFastOnLongLines) {
    const std::string line = std::string(4000, '.') + "(" + std::string(4000, ')');
    EXPECT_EQ(QKString::ParseFrameString(QKString::FrameRegexWithFileInfo, line), std::nullopt);
}

TEST(QKMath, WeightRandomNeverDrawsZeroWeightsAndFollowsTheWeights) {
    // A fixed seed makes the draws, and so the counts further down, the same on each run.
    engine::Random::InitState(12345);
    const struct {
        std::vector<float> Weights;
        // Zero and negative weights must never be drawn. In {0, 2, 0, 1, -5} only indexes 1 and 3
        // are possible, and the -5 must not cancel the 3 that the others add up to.
        std::vector<int> Allowed;  // empty: NoWeight expected
    } cases[] = {
        {{}, {}},
        {{0.0f, 0.0f}, {}},
        {{-1.0f, 0.0f}, {}},
        {{1.0f, 0.0f}, {0}},
        {{0.0f, 1.0f}, {1}},
        {{0.0f, 2.0f, 0.0f, 1.0f, -5.0f}, {1, 3}},
        {{1e-30f, 1e30f}, {0, 1}},
    };
    for (const auto& c : cases) {
        // Repeated because a single draw could miss a forbidden index by luck.
        for (int draw = 0; draw < 500; ++draw) {
            const int index = QKMath::WeightRandom(c.Weights);
            if (c.Allowed.empty()) {
                ASSERT_EQ(index, QKMath::NoWeight);
            } else {
                ASSERT_NE(std::find(c.Allowed.begin(), c.Allowed.end(), index), c.Allowed.end()) << index;
            }
        }
    }
    const std::vector<float> weights{1.0f, 2.0f, 1.0f};
    std::array<int, 3> counts{};
    for (int draw = 0; draw < 40000; ++draw) ++counts[static_cast<std::size_t>(QKMath::WeightRandom(weights))];
    // The weights add up to 4, so 40000 draws should split into about 10000, 20000 and 10000. The
    // standard deviation is at most 100, so a margin of 500 leaves room for chance but not for a
    // wrong weighting.
    EXPECT_NEAR(counts[0], 10000, 500);
    EXPECT_NEAR(counts[1], 20000, 500);
    EXPECT_NEAR(counts[2], 10000, 500);
}

TEST(QKMath, RangesRepeatUnderTheSameSeedAndKeepTheirBounds) {
    const auto draws = [] {
        // Seeding inside the lambda starts both calls below from the same state; otherwise the
        // second would continue where the first stopped.
        engine::Random::InitState(7);
        std::vector<float> values;
        for (int i = 0; i < 200; ++i) {
            const int whole = QKMath::RandomRange(-3, 4);
            const float fraction = QKMath::RandomFloatRange(2.5f);
            EXPECT_GE(whole, -3);
            // The whole-number range excludes its upper bound, so 3 is the largest result. The
            // fractional range may reach its bound, hence LE below.
            EXPECT_LT(whole, 4);
            EXPECT_GE(fraction, 0.0f);
            EXPECT_LE(fraction, 2.5f);
            values.push_back(static_cast<float>(whole) + fraction);
        }
        return values;
    };
    EXPECT_EQ(draws(), draws());
    // An empty range gives its lower bound.
    EXPECT_EQ(QKMath::RandomRange(5, 5), 5);
}

TEST(ColorUtils, HtmlTextsAndTheFallback) {
    const struct {
        const char* Text;
        engine::Color Expected;
    } cases[] = {
        {"#FF0000", engine::Color::Red()},
        {"#00f", engine::Color::Blue()},
        {"#FFFFFF00", {1.0f, 1.0f, 1.0f, 0.0f}},
        {"red", engine::Color::Red()},
        {"not a colour", engine::Color::Black()},
        {"#12345", engine::Color::Black()},
    };
    // A text that cannot be parsed gives black, not the white held in defaultColor, so the two
    // must not be mixed up. "#00f" is the short form with one digit per channel, and an
    // eight-digit text carries alpha in its last pair.
    for (const auto& c : cases) EXPECT_EQ(ColorUtils::TryParseHtmlString(c.Text), c.Expected) << c.Text;
    EXPECT_EQ(ColorUtils::defaultColor, engine::Color::White());
}

TEST(ShareWait, OneObjectPerDuration) {
    // Addresses are compared, not values: equal durations must share one object.
    EXPECT_EQ(&ShareWait::ForSeconds(0.5f), &ShareWait::ForSeconds(0.5f));
    EXPECT_NE(&ShareWait::ForSeconds(0.5f), &ShareWait::ForSeconds(0.25f));
    EXPECT_EQ(ShareWait::ForSeconds(0.25f).seconds, 0.25f);
    EXPECT_EQ(&ShareWait::EndOfFrame(), &ShareWait::EndOfFrame());
}

// Counts the enable and disable calls the engine makes, which reveals a redundant activation that
// the object's final state would hide.
class ActivationCounter : public engine::Behaviour<ActivationCounter> {
public:
    int Enables = 0;
    int Disables = 0;

protected:
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
};

TEST(QKObjectExtension, TrySetActiveOnlyWritesChanges) {
    engine::Scene scene;
    engine::GameObject& go = scene.CreateGameObject("Shown");
    ActivationCounter& counter = go.AddComponent<ActivationCounter>();
    // Adding the component to an active object may already have enabled it, so later counts are
    // compared with this one and not with zero.
    const int enables = counter.Enables;
    QKObjectExtension::TrySetActive(&go, true);
    EXPECT_EQ(counter.Enables, enables);
    QKObjectExtension::TrySetActive(&go, false);
    // The object is already hidden, so this second call must not reach OnDisable again.
    QKObjectExtension::TrySetActive(&go, false);
    EXPECT_EQ(counter.Disables, 1);
    EXPECT_FALSE(go.ActiveSelf());
    // A null object is ignored; the test passes if the call simply returns.
    QKObjectExtension::TrySetActive(nullptr, true);
}

TEST(GrowChanceExpectationCalculater, SumsUntilTheChanceReachesOne) {
    engine::Scene scene;
    auto& calculator = scene.CreateGameObject("Calculator").AddComponent<GrowChanceExpectationCalculater>();
    // The rates are texts, as typed in by a designer. Second row: a constant chance of 0.25
    // succeeds at try 1 with 0.25, at try 2 with 0.75 * 0.25 = 0.1875 and at try 3 with 0.5625 *
    // 0.25 = 0.140625. Each is multiplied by its try number.
    const struct {
        const char* Grow;
        const char* Min;
        const char* Max;
        // The most tries that are summed. With 0 nothing is added and the result is 0; in the
        // third row the chance is 1 at once, so the sum ends after one try.
        unsigned Times;
        double Expected;
    } cases[] = {
        {"0.5", "0.5", "1", 10, 1.5},      // 1 * 0.5 + 2 * 0.5
        {"0", "0.25", "2", 3, 0.25 + 2 * 0.1875 + 3 * 0.140625},
        {"0.1", "1", "1", 5, 1.0},
        {"0.5", "0.5", "1", 0, 0.0},
    };
    for (const auto& c : cases) {
        calculator.SGrowRate = c.Grow;
        calculator.SMinRate = c.Min;
        calculator.SMaxRate = c.Max;
        calculator.MaxCaculateTimes = c.Times;
        // The component is reused for each row, so a calculation has to start from zero and not
        // add to the previous result.
        calculator.CalculateExpectation();
        EXPECT_DOUBLE_EQ(calculator.Expectation, c.Expected) << c.Grow << " " << c.Min << " " << c.Times;
    }
    EXPECT_EQ(calculator.MaxRate, 1.0);
    test::LogRecorder log;
    // One text that is not a decimal is enough to give up: the result is 0 and a warning is
    // logged.
    calculator.SMinRate = "half";
    calculator.CalculateExpectation();
    EXPECT_EQ(calculator.Expectation, 0.0);
    EXPECT_TRUE(log.Has(engine::LogType::Warning, "not all decimals"));
}

}  // namespace
}  // namespace qk

namespace qk {
namespace {

TEST(DeviceModelConfig, TheFirstEntryOfAModelGivesItsLevel) {
    DeviceModelConfig config;
    // PhoneA is listed twice with different levels, so the answer shows which entry is used.
    config.m_DeviceModels = {{"a", "PhoneA", QualityLevelType::Good},
                             {"b", "PhoneB", QualityLevelType::Fantastic},
                             {"a2", "PhoneA", QualityLevelType::Fast}};
    const struct {
        const char* Model;
        // Matching is case-sensitive, so "phonea" is treated like an unknown model and gets
        // Fastest.
        QualityLevelType Expected;
    } cases[] = {{"PhoneA", QualityLevelType::Good}, {"PhoneB", QualityLevelType::Fantastic},
                 {"phonea", QualityLevelType::Fastest}, {"", QualityLevelType::Fastest}};
    for (const auto& c : cases) EXPECT_EQ(config.QualityLevelFor(c.Model), c.Expected) << c.Model;

    // With three entries the valid indexes are 0 to 2; 3 and -1 are ignored and the list stays as
    // it was.
    config.RemoveDeviceModelAt(3);
    config.RemoveDeviceModelAt(-1);
    EXPECT_EQ(config.GetDeviceModels().size(), 3u);
    // Removing the first PhoneA entry uncovers the second, so the level changes from Good to Fast.
    config.RemoveDeviceModelAt(0);
    EXPECT_EQ(config.QualityLevelFor("PhoneA"), QualityLevelType::Fast);
    // Appends an entry with an empty model name, which brings the two remaining entries back to
    // three.
    config.NewDeviceModel();
    ASSERT_EQ(config.GetDeviceModels().size(), 3u);
    EXPECT_EQ(config.GetDeviceModels().back().ModelName(), "");
}

}  // namespace
}  // namespace qk
