// The network time: a GET of a public page whose Date header, read as UTC, becomes the game clock's
// base; and the reading of that header.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "game/battle/FakeAIManager.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/web/WebAddress.h"
#include "runtime/engine/web/WebService.h"

namespace qk::main {
namespace {

// Asks a web page for the time and turns its Date header into UTC seconds for the game clock. A
// fetch passes its guards, sends one request and handles the answer in a callback, where the text
// is parsed, range-checked and only then handed to the clock. Success sets a flag that ends
// fetching for this manager; a failed answer sets a wait that grows with the failures in a row.
// The text reader only moves forward, so the parser must ask for the parts in the order they
// stand.
constexpr std::string_view kLogColour = "FFCC00";
constexpr std::array<std::string_view, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Changes ASCII letters only, so the comparison does not depend on the device's locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

// A left-to-right reader of the header text; every step answers false (or nothing) on a mismatch.
class DateReader {
public:
    explicit DateReader(std::string_view text) : m_Text(text) {}

    void SkipSpaces() {
        while (m_At < m_Text.size() && m_Text[m_At] == ' ') ++m_At;
    }
    bool AtEnd() {
        SkipSpaces();
        return m_At == m_Text.size();
    }
    bool Char(char c) {
        if (m_At >= m_Text.size() || m_Text[m_At] != c) return false;
        ++m_At;
        return true;
    }
    // Near the end of the text substr returns a shorter piece, which fails the length comparison,
    // so m_At never passes the end. A mismatch leaves m_At in place, which lets Name try one word
    // after another.
    bool Word(std::string_view word) {
        if (!EqualsIgnoringCase(m_Text.substr(m_At, word.size()), word)) return false;
        m_At += word.size();
        return true;
    }
    // The index of the name that comes next, or nothing.
    template <std::size_t N>
    std::optional<int> Name(const std::array<std::string_view, N>& names) {
        for (std::size_t i = 0; i < N; ++i)
            if (Word(names[i])) return static_cast<int>(i);
        return std::nullopt;
    }
    // A number of minDigits to maxDigits decimal digits.
    std::optional<int> Number(int minDigits, int maxDigits) {
        int value = 0;
        int digits = 0;
        // Stops at maxDigits and leaves further digits for the next step, which is how "0800"
        // reads as 08 and then 00. With at most four digits asked for, value cannot overflow.
        while (digits < maxDigits && m_At < m_Text.size() && m_Text[m_At] >= '0' && m_Text[m_At] <= '9') {
            value = value * 10 + (m_Text[m_At++] - '0');
            ++digits;
        }
        if (digits < minDigits) return std::nullopt;
        return value;
    }
    bool More() const { return m_At < m_Text.size(); }
    // Call only after More() has answered true; there is no bounds check here.
    char Peek() const { return m_Text[m_At]; }

private:
    std::string_view m_Text;
    std::size_t m_At = 0;
};

// The zone after the time, as seconds east of UTC: "GMT", "UTC", "Z", "[GMT]+hh:mm", "[GMT]+hhmm" (or
// with "-"), or nothing.
std::optional<int> ReadZone(DateReader& reader) {
    reader.SkipSpaces();
    // "GMT" and "UTC" may still be followed by an offset, whereas "Z" ends the zone at once.
    const bool named = reader.Word("GMT") || reader.Word("UTC");
    if (!named && reader.Word("Z")) return 0;
    reader.SkipSpaces();
    if (!reader.More()) return 0;
    const char sign = reader.Peek();
    if (sign != '+' && sign != '-') return std::nullopt;
    reader.Char(sign);
    const std::optional<int> hours = reader.Number(2, 2);
    // The result is ignored on purpose: the colon is optional, so "+08:00" and "+0800" both give 8
    // * 3600 = 28800.
    reader.Char(':');
    const std::optional<int> minutes = reader.Number(2, 2);
    if (!hours || !minutes || *hours > 14 || *minutes > 59) return std::nullopt;
    const int offset = *hours * 3600 + *minutes * 60;
    return sign == '-' ? -offset : offset;
}

std::optional<std::int64_t> ParseDate(std::string_view text) {
    DateReader reader(text);
    reader.SkipSpaces();
    const std::optional<int> dayName = reader.Name(kDayNames);
    if (!dayName || !reader.Char(',')) return std::nullopt;
    reader.SkipSpaces();
    const std::optional<int> day = reader.Number(1, 2);
    reader.SkipSpaces();
    const std::optional<int> month = reader.Name(kMonthNames);
    reader.SkipSpaces();
    const std::optional<int> year = reader.Number(4, 4);
    reader.SkipSpaces();
    const std::optional<int> hour = reader.Number(2, 2);
    const bool colon1 = reader.Char(':');
    const std::optional<int> minute = reader.Number(2, 2);
    const bool colon2 = reader.Char(':');
    const std::optional<int> second = reader.Number(2, 2);
    // The steps above run on after a mismatch; checking them together here, before any value is
    // dereferenced, is what makes the parse fail.
    if (!day || !month || !year || !hour || !colon1 || !minute || !colon2 || !second) return std::nullopt;
    // A leap second written as 60 is refused too.
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    const std::optional<int> zone = ReadZone(reader);
    // Text left over after the zone makes the whole date invalid.
    if (!zone || !reader.AtEnd()) return std::nullopt;

    using namespace std::chrono;
    // Name gives an index from 0, chrono counts months from 1: "Jan" is 0 and becomes month 1.
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month + 1)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // Catches days the month does not have, such as 30 Feb, before the conversion to sys_days.
    if (!date.ok()) return std::nullopt;
    const sys_days days(date);
    // c_encoding counts from Sunday as 0, so kDayNames has to keep starting with "Sun".
    if (weekday(days).c_encoding() != static_cast<unsigned>(*dayName)) return std::nullopt;
    const std::int64_t midnight = duration_cast<seconds>(days.time_since_epoch()).count();
    // The zone is subtracted because it counts east of UTC: "Wed, 01 Jan 2025 08:00:00 +08:00"
    // gives 1735689600 + 28800 - 28800 = 1735689600.
    return midnight + *hour * 3600 + *minute * 60 + *second - *zone;
}

std::string NetTimeAddress() {
    // Read anew for each fetch, so a configuration that arrives later takes effect at the next
    // attempt.
    std::string configured = GameEntryBase::QKConfig ? GameEntryBase::QKConfig->CustomStr("NetTimeUrl") : std::string();
    return configured.empty() ? FakeAIManager::NetTimeUrl : configured;
}

engine::WebService* TimeService() {
    if (FakeAIManager::TimeWebService) return FakeAIManager::TimeWebService;
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->Web() : nullptr;
}

}  // namespace

bool FakeAIManager::GetNetTime() {
    if (getNetTime) return true;
    GetWebTime();
    return false;
}

void FakeAIManager::GetWebTime() {
    if (getNetTime || m_NetTimeInFlight) return;
    const std::string address = NetTimeAddress();
    if (address == NetTimeOff) {
        QKDebug::Log("The network time is off (custom value \"NetTimeUrl\"); the device clock is kept.", kLogColour);
        return;
    }
    if (address != m_NetTimeAddress) {  // another page: its own back-off
        m_NetTimeAddress = address;
        // With no failures counted, the wait check below lets the new address through at once.
        m_NetTimeFailures = 0;
    }
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    // Waiting out the back-off; a clock set back behind the last failure ends the wait.
    if (m_NetTimeFailures > 0 && now < m_NetTimeRetryMillis && now >= m_NetTimeFailedMillis) return;
    QKDebug::Log("开始获取服务器时间... 获取地址是: " + address, kLogColour);
    engine::WebService* service = TimeService();
    // Returns without counting a failure, so the next call tries again with no back-off.
    if (address.empty() || !service) {
        QKDebug::Log("没有获取到网络时间", kLogColour);
        return;
    }
    // The clock must not follow a reply anyone on the way could forge.
    if (!engine::IsTrustedAddress(address)) {
        QKDebug::Error("The network time page must be an https address (custom value \"NetTimeUrl\"): " + address);
        return;
    }
    engine::WebRequest request = engine::WebRequest::Get(address);
    request.TimeoutSeconds = NetTimeTimeoutSeconds;
    request.MaxResponseBytes = NetTimeMaxPageBytes;
    // Set before Send so that the callback's clearing of the flag always comes after it.
    m_NetTimeInFlight = true;
    // The callback runs only while the service exists; the manager is looked up again.
    service->Send(std::move(request), [manager = engine::Ref<FakeAIManager>(this), service](
                                          engine::WebRequestHandle handle, const engine::WebResponse& response) {
        if (FakeAIManager* alive = manager.Get()) {
            // Cleared for success and failure alike; otherwise one failed reply would block every
            // later fetch.
            alive->m_NetTimeInFlight = false;
            if (!alive->OnWebTime(response)) alive->OnWebTimeFailed();
        }
        // Runs even when the manager is gone, and last, after the response has been read.
        service->Release(handle);
    });
}

bool FakeAIManager::OnWebTime(const engine::WebResponse& response) {
    if (!response.IsSuccess()) {
        QKDebug::Log("没有获取到网络时间", kLogColour);
        return false;
    }
    const std::optional<std::string_view> date = response.GetResponseHeader("DATE");
    if (!date) {
        QKDebug::Error("没有获取到key为DATE对应的Value值...");
        return false;
    }
    const std::optional<std::int64_t> seconds = FormattingGMT(*date);
    // FormattingGMT has already logged the error.
    if (!seconds) return false;
    QKDebug::Log(std::string(*date) + " ，转换后的网络时间：" + QKTimeUtils::FormatDateTime(QKTimeUtils::GetDateTime(*seconds)), kLogColour);
    if (!IsPlausibleNetTime(*seconds)) {
        QKDebug::Error("The network time " + std::string(*date) + " is not plausible; the clock is kept.");
        return false;
    }
    // The clock and the flag change together, after every check has passed, so a rejected reply
    // alters neither.
    QKTimeUtils::SetNetTime(*seconds);
    getNetTime = true;
    QKDebug::Log("网络时间转时间戳：" + std::to_string(*seconds), kLogColour);
    return true;
}

void FakeAIManager::OnWebTimeFailed() {
    // Uses the count before this failure: the first waits 5000 << 0 = 5 s, the second 10 s, and
    // the seventh and later ones 5000 << 6 = 320 s. The cap also keeps the shift small however
    // long the failures go on.
    const int doublings = std::min(m_NetTimeFailures, NetTimeMaxBackOffDoublings);
    const std::int64_t delay = NetTimeBackOffMillis << doublings;
    ++m_NetTimeFailures;
    // The wait runs from the moment the failure is handled, not from when the request was sent.
    m_NetTimeFailedMillis = QKTimeUtils::CurrentTimeMillis();
    m_NetTimeRetryMillis = m_NetTimeFailedMillis + delay;
    QKDebug::Log("The network time is asked again after " + std::to_string(delay / 1000) + " s.", kLogColour);
}

bool FakeAIManager::IsPlausibleNetTime(std::int64_t seconds) {
    // The lower bound is included and the upper one is not.
    return seconds >= NetTimeEarliestSeconds && seconds < NetTimeLatestSeconds;
}

std::optional<std::int64_t> FakeAIManager::FormattingGMT(std::string_view gmt) {
    const std::optional<std::int64_t> seconds = ParseDate(gmt);
    if (!seconds) {
        QKDebug::Log("FormattingGMT: '" + std::string(gmt) + "' is not a date of the form 'ddd, dd MMM yyyy HH:mm:ss GMT'.");
        QKDebug::Error("时间转换错误...");
    }
    return seconds;
}

namespace {
// Registered during static initialisation; kResetAdded exists only to make that call. The reset
// covers the class's mutable statics, as per-run flags such as getNetTime live in the instance.
// The address repeats the header's default, so the two must be changed together.
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "FakeAIManager", [] {
    FakeAIManager::Instance = nullptr;
    FakeAIManager::NetTimeUrl = "https://www.bing.com/";
    FakeAIManager::TimeWebService = nullptr;
});
}  // namespace

}  // namespace qk::main
