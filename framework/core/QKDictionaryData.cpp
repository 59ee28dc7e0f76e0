// The dictionary table: loading, the lookup built from the stored list, and write-through changes,
// so that a value set is in the settings store at once.
#include "framework/core/QKDictionaryData.h"

#include <charconv>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "runtime/appfw/setting/SettingComponent.h"

namespace qk {
namespace {

// The game's table, made on first use; the reset forgets it with the settings component it took, so
// the next use reads the one registered then.
QKDictionaryData* g_Table = nullptr;
// Initialising this constant registers the reset. The pointer is nulled before the delete runs,
// and a reference obtained from Instance must not be kept across a reset.
const bool kResetAdded =
    ProcessStateResets::Add(ResetLayer::Framework, "QKDictionaryData", [] { delete std::exchange(g_Table, nullptr); });

}  // namespace

// The settings pointer is taken once, at creation. A table made without it stays in memory only
// until the reset, even if the component is registered later.
QKDictionaryData& QKDictionaryData::Instance() {
    if (!g_Table) {
        if (!GameEntryBase::Setting) {
            QKDebug::Error("QKDictionaryData: the settings component is not registered; the table is not stored.");
        }
        g_Table = new QKDictionaryData(GameEntryBase::Setting);
    }
    return *g_Table;
}

QKDictionaryData::QKDictionaryData(appfw::SettingComponent* settings) : m_Settings(settings) {
    // Only the list is taken from the stored object; the lookup is not part of the stored form, so
    // BuildLookup has to follow.
    if (m_Settings) mList = m_Settings->GetObject<QKDictionaryData>(SettingKey).mList;
    BuildLookup();
}

void QKDictionaryData::BuildLookup() {
    mDictionary.clear();
    for (std::size_t i = 0; i < mList.size(); ++i) {
        // emplace keeps the existing entry. Keys A, B, A give A index 0 and B index 1; the third
        // entry stays in mList but cannot be reached by key.
        if (!mDictionary.emplace(mList[i].mKey, i).second) {
            QKDebug::Error("QKDictionaryData: the key '" + mList[i].mKey + "' is stored twice; the first is used.");
        }
    }
}

// The map holds indexes rather than pointers because push_back may move the entries. The returned
// pointer has the same limit.
QKDictionary* QKDictionaryData::Find(std::string_view key) {
    const auto it = mDictionary.find(key);
    return it == mDictionary.end() ? nullptr : &mList[it->second];
}

const QKDictionary* QKDictionaryData::GetDictionary(std::string_view key) const {
    return const_cast<QKDictionaryData*>(this)->Find(key);
}

void QKDictionaryData::AddData(QKDictionary data, bool isSave) {
    if (Find(data.mKey)) {
        QKDebug::Error("QKDictionaryData: the key '" + data.mKey + "' is present already; the entry is not added.");
        return;
    }
    // Must run before the push_back: the current size is the index the new entry will get (2 when
    // two are present), and the key is copied before data is moved from.
    mDictionary.emplace(data.mKey, mList.size());
    mList.push_back(std::move(data));
    if (isSave) SaveData();
}

void QKDictionaryData::SaveData() {
    if (m_Settings) m_Settings->SetObject(SettingKey, *this);
}

// A read can write: on an empty table, asking for "k" with "1" stores "1", and a later call with
// "2" still returns "1".
std::string QKDictionaryData::GetValue(std::string_view key, std::string_view value) {
    if (const QKDictionary* entry = Find(key)) return entry->mValue;
    AddData({std::string(key), std::string(value)}, true);
    return std::string(value);
}

void QKDictionaryData::SetValue(std::string_view key, std::string_view value) {
    if (!Find(key)) AddData({std::string(key), std::string(value)}, true);
    // Cannot be null here, because a missing key was added just above.
    Find(key)->mValue = std::string(value);
    SaveData();
}

std::int64_t QKDictionaryData::GetLong(std::string_view key, std::int64_t value) {
    const std::string text = GetValue(key, std::to_string(value));
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Both tests are needed: "12x" parses as 12 but stops early, while an empty or out-of-range
    // text sets the error. The rejected text stays stored, so each later read logs again until
    // SetValue replaces it.
    if (error == std::errc() && end == text.data() + text.size()) return parsed;
    QKDebug::Error("QKDictionaryData: the value '" + text + "' of '" + std::string(key) +
                   "' is not a whole number; using " + std::to_string(value) + ".");
    return value;
}

// to_string yields a std::string, which selects the text overload, so this does not call itself.
void QKDictionaryData::SetValue(std::string_view key, std::int64_t value) { SetValue(key, std::to_string(value)); }

}  // namespace qk
