// A persistent string-to-string table in the settings store (under "QKDictionaryData"), for small
// values such as the stamp of the last interstitial ad; every change is stored at once.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/MapperJsonHelper.h"
#include "runtime/appfw/json/JsonMembers.h"

namespace appfw {
class SettingComponent;
}

namespace qk {

struct QKDictionary {
    std::string mKey;
    std::string mValue;

    const std::string& Key() const { return mKey; }
    void SetKey(std::string key) { mKey = std::move(key); }
    const std::string& Value() const { return mValue; }
    void SetValue(std::string value) { mValue = std::move(value); }

    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("mKey", record.mKey);
        member("mValue", record.mValue);
    }
    friend void ReadJson(appfw::JsonReader& reader, QKDictionary& entry) { appfw::ReadMembers(reader, entry); }
    friend void WriteJson(appfw::OrderedJson& out, const QKDictionary& entry) { appfw::WriteMembers(out, entry); }
};

// Stored form: {"mList":[{"mKey":"...","mValue":"..."},...]}, entries in the order they were added.
// Main thread only. "Saving" stores the whole table in the settings component; the store's own flush
// makes it durable.
class QKDictionaryData {
public:
    static constexpr std::string_view SettingKey = "QKDictionaryData";

    // The game's table, read from GameEntryBase::Setting on first use (an error is logged, and nothing
    // will be stored, when the settings component is not registered by then).
    static QKDictionaryData& Instance();

    // The table stored in settings (empty when none is stored); changes are stored there. Without
    // settings: a table in memory only (also the form the stored text is read into).
    explicit QKDictionaryData(appfw::SettingComponent* settings = nullptr);

    // Adds the entry at the end, and stores the table when isSave. An entry whose key is present
    // already is refused with an error.
    void AddData(QKDictionary data, bool isSave);
    void SaveData();
    // The entry, or null; valid until the table next changes.
    const QKDictionary* GetDictionary(std::string_view key) const;
    // The stored value; a missing key is first added with `value` (and stored).
    std::string GetValue(std::string_view key, std::string_view value);
    void SetValue(std::string_view key, std::string_view value);
    // GetValue with the number as decimal text, read back as a 64-bit integer; a stored text that is
    // not a decimal integer is logged and answers `value`.
    std::int64_t GetLong(std::string_view key, std::int64_t value);
    void SetValue(std::string_view key, std::int64_t value);

    // The stored member; the key lookup is not stored (the constructor builds it from the list).
    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("mList", record.mList);
    }
    friend void ReadJson(appfw::JsonReader& reader, QKDictionaryData& table) { appfw::ReadMembers(reader, table); }
    friend void WriteJson(appfw::OrderedJson& out, const QKDictionaryData& table) { appfw::WriteMembers(out, table); }

private:
    void BuildLookup();
    QKDictionary* Find(std::string_view key);

    std::vector<QKDictionary> mList;
    std::map<std::string, std::size_t, std::less<>> mDictionary;  // key -> index in mList; not stored
    appfw::SettingComponent* m_Settings = nullptr;                // outlives the table (the game's entry owns it)
};

}  // namespace qk
