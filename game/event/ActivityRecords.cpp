// The event records' stored forms: the general date-time text of the duck-ad time and the event-id
// member names of the saved dictionaries.
#include "game/event/ActivityRecords.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace qk::main {

namespace {
using Ticks = QKTimeUtils::Ticks;
using Days = std::chrono::local_days;

// Succeeds only when the number fills the whole field: from_chars stops at the first character it
// can't use, so "7/" read as two characters ends one short and is refused. The bounds test comes
// first because from_chars trusts the range it is given.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + count, value);
    return error == std::errc() && end == first + count;
}
}  // namespace

std::string ActivityDateTime::Format(QKTimeUtils::DateTime value) {
    // floor rounds towards the past, so the remainder passed to hh_mm_ss is never negative, even
    // for an instant before 1970.
    const Days day = std::chrono::floor<std::chrono::days>(value);
    const std::chrono::year_month_day date(day);
    // The fraction of a second is dropped here, so a value that goes through Format and Parse can
    // come back up to a second earlier.
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(value - day));
    char text[64];
    std::snprintf(text, sizeof(text), "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<QKTimeUtils::DateTime> ActivityDateTime::Parse(std::string_view text) {
    // "MM/dd/yyyy HH:mm:ss"
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int month = 0, day = 0, year = 0, hours = 0, minutes = 0, seconds = 0;
    // The offsets are the fields between the separators checked above; year is the one field of
    // four characters.
    if (!ReadDigits(text, 0, 2, month) || !ReadDigits(text, 3, 2, day) || !ReadDigits(text, 6, 4, year) ||
        !ReadDigits(text, 11, 2, hours) || !ReadDigits(text, 14, 2, minutes) || !ReadDigits(text, 17, 2, seconds))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years: 02/29/2024 passes, 02/29/2023 does not.
    if (!date.ok() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    return std::chrono::time_point_cast<Ticks>(Days(date) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
                                              std::chrono::seconds(seconds));
}

void ReadJson(appfw::JsonReader& reader, ActivityDateTime& value) {
    const appfw::JsonValue& json = reader.Value();
    const std::optional<QKTimeUtils::DateTime> parsed =
        json.is_string() ? ActivityDateTime::Parse(json.get<std::string>()) : std::nullopt;
    // On failure value keeps what it held, and the error goes to the reader.
    if (!parsed) {
        reader.AddError("expected a date and time \"MM/dd/yyyy HH:mm:ss\"");
        return;
    }
    value.Value = *parsed;
}

void WriteJson(appfw::OrderedJson& out, const ActivityDateTime& value) { out = ActivityDateTime::Format(value.Value); }

ActivityTemplateData ActivityTemplateData::New(int activityId) {
    ActivityTemplateData record;
    record.mActivityId = activityId;
    record.ClickAdBtnTime.Value = QKTimeUtils::CurrentNetTime();
    return record;
}

namespace {
// A template so that one switch serves both callers: a const record yields a const bool*, a
// mutable one a bool* that can be written through. Null stands for an id outside 1 to 5.
template <class Record>
auto BoxFlag(Record& record, int boxId) -> decltype(&record.GetBox1Reward) {
    switch (boxId) {
        case 1: return &record.GetBox1Reward;
        case 2: return &record.GetBox2Reward;
        case 3: return &record.GetBox3Reward;
        case 4: return &record.GetBox4Reward;
        case 5: return &record.GetBox5Reward;
        default: return nullptr;
    }
}
}  // namespace

bool ActivityBoxFlags::IsBoxOpened(int boxId) const {
    const bool* flag = BoxFlag(*this, boxId);
    return flag && *flag;
}

bool ActivityBoxFlags::SetBoxOpened(int boxId) {
    bool* flag = BoxFlag(*this, boxId);
    // False means only an unknown id; a box that is already open still gives true.
    if (!flag) return false;
    *flag = true;
    return true;
}

// The whole text must be one positive int: "12a", "", "+3", "0" and a number too large for int all
// give nullopt. Leading zeros pass, so "7" and "007" name the same record.
std::optional<int> activity_records::ParseEventId(std::string_view text) {
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

}  // namespace qk::main
