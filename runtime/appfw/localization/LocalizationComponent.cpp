// Localisation: raw-string store, GetString's missing-key and format-error texts, dictionary reads.
// Reads complete through a lifetime guard, so a reader calling back late finds nothing to touch.
#include "runtime/appfw/localization/LocalizationComponent.h"

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/localization/LoadDictionaryEvents.h"
#include "runtime/engine/core/Log.h"

namespace appfw {

// Keeps localised strings by key and fills that store from dictionary assets. ReadData passes the
// asset name to the reader; its callback sends the content through ParseData to the helper, which
// adds strings back through AddRawString, and then one success or failure event is fired. Lookups
// go through GetRawString, and a missing key becomes visible marker text instead of an error. The
// reader and helper must be set before a read can succeed.
LocalizationComponent::LocalizationComponent(EventComponent& events) : m_Events(events), m_Formatter(FormatIndexedPlaceholders) {}

void LocalizationComponent::SetFormatter(StringFormatter formatter) {
    // An empty formatter selects the default, so FormatString can call m_Formatter without testing
    // it.
    m_Formatter = formatter ? std::move(formatter) : StringFormatter(FormatIndexedPlaceholders);
}

void LocalizationComponent::ReadData(std::string dictionaryAssetName, UserData userData) {
    if (!m_Reader) {
        ReportFailure(std::move(dictionaryAssetName), "no asset reader is set", userData);
        return;
    }
    // The callback holds only a weak reference, so a pending read does not keep the guard alive.
    std::weak_ptr<bool> alive = m_Lifetime;
    const std::string assetName = dictionaryAssetName;
    m_Reader(assetName, [this, alive, assetName, userData](AssetReadResult result) {
        // Must come before any member is used: the captured this may already dangle, while alive
        // is the callback's own copy.
        if (alive.expired()) return;
        if (!result.Success) {
            ReportFailure(assetName, std::move(result.ErrorMessage), userData);
        } else if (!ParseData(result.Content, userData)) {
            // A missing helper also ends here, since ParseData returns false for it.
            ReportFailure(assetName, "the dictionary helper could not parse '" + assetName + "'", userData);
        } else {
            m_Events.Fire(this, LoadDictionarySuccessEventArgs::Create(assetName, userData));
        }
    });
}

void LocalizationComponent::ReportFailure(std::string dictionaryAssetName, std::string errorMessage, UserData userData) {
    m_Events.Fire(this, LoadDictionaryFailureEventArgs::Create(std::move(dictionaryAssetName), std::move(errorMessage), userData));
}

bool LocalizationComponent::ParseData(std::string_view dictionaryText, UserData userData) {
    if (!m_Helper) {
        engine::Log::Error("Localization: no localisation helper is set, the dictionary is not parsed.");
        return false;
    }
    return m_Helper->ParseData(*this, dictionaryText, userData);
}

bool LocalizationComponent::AddRawString(std::string_view key, std::string_view value) {
    if (key.empty()) return false;
    // emplace never overwrites: adding "Title" as "A" and then as "B" returns false and keeps "A".
    return m_RawStrings.emplace(std::string(key), std::string(value)).second;
}

const std::string* LocalizationComponent::GetRawString(std::string_view key) const {
    auto it = m_RawStrings.find(key);
    // Points at the stored string itself, so the pointer must not be used after that key is
    // removed.
    return it == m_RawStrings.end() ? nullptr : &it->second;
}

bool LocalizationComponent::RemoveRawString(std::string_view key) {
    auto it = m_RawStrings.find(key);
    if (it == m_RawStrings.end()) return false;
    m_RawStrings.erase(it);
    return true;
}

std::string LocalizationComponent::GetString(std::string_view key) const {
    std::string text;
    AssignString(key, text);
    return text;
}

// Writes into the caller's string so its storage can be reused. key must not view into text, which
// is overwritten first.
void LocalizationComponent::AssignString(std::string_view key, std::string& text) const {
    if (const std::string* value = GetRawString(key))
        text.assign(*value);
    else
        text.assign("<NoKey>").append(key);
}

std::string LocalizationComponent::FormatString(std::string_view key, std::span<const StringArg> args) const {
    const std::string* value = GetRawString(key);
    if (!value) return "<NoKey>" + std::string(key);
    std::optional<std::string> formatted = m_Formatter(*value, args);
    // When the formatter returns nothing, key "Greeting" with text "Hi {0}" gives
    // "<Error>Greeting,Hi {0}".
    return formatted ? std::move(*formatted) : "<Error>" + std::string(key) + "," + *value;
}

}  // namespace appfw
