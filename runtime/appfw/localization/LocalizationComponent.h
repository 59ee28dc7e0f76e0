// The framework's localisation component: the current language, the raw strings of the loaded
// dictionary, GetString with argument formatting, and the asynchronous read of dictionary assets.
#pragma once

#include <array>
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/appfw/base/AssetRead.h"
#include "runtime/appfw/localization/ILocalizationHelper.h"
#include "runtime/appfw/localization/Language.h"
#include "runtime/appfw/localization/StringFormatter.h"

namespace appfw {

class EventComponent;

// Main thread only. The event component must outlive this one. Start-up: set the helper, the asset
// reader and the formatter, then the language (usually SystemLanguage()), then ReadData or ParseData.
class LocalizationComponent {
public:
    explicit LocalizationComponent(EventComponent& events);
    LocalizationComponent(const LocalizationComponent&) = delete;
    LocalizationComponent& operator=(const LocalizationComponent&) = delete;

    Language GetLanguage() const { return m_Language; }
    void SetLanguage(Language language) { m_Language = language; }
    // The helper's device language; Unspecified without a helper.
    Language SystemLanguage() const { return m_Helper ? m_Helper->SystemLanguage() : Language::Unspecified; }

    void SetHelper(std::unique_ptr<ILocalizationHelper> helper) { m_Helper = std::move(helper); }
    void SetAssetReader(AssetReader reader) { m_Reader = std::move(reader); }
    // An empty formatter puts the default (FormatIndexedPlaceholders) back.
    void SetFormatter(StringFormatter formatter);

    // Reads the dictionary asset and parses it with the helper; reports LoadDictionarySuccessEventArgs or
    // LoadDictionaryFailureEventArgs (queued, with userData) on the event component.
    void ReadData(std::string dictionaryAssetName, UserData userData = nullptr);
    // Parses dictionary text now; false (logged) without a helper or when the helper fails.
    bool ParseData(std::string_view dictionaryText, UserData userData = nullptr);

    // False for an empty key or one already present (the text is then not changed).
    bool AddRawString(std::string_view key, std::string_view value);
    bool HasRawString(std::string_view key) const { return m_RawStrings.find(key) != m_RawStrings.end(); }
    // The text of key, or null; valid until the string is removed.
    const std::string* GetRawString(std::string_view key) const;
    bool RemoveRawString(std::string_view key);
    void RemoveAllRawStrings() { m_RawStrings.clear(); }
    int DictionaryCount() const { return static_cast<int>(m_RawStrings.size()); }

    // The text of key: "<NoKey>" followed by the key when it is missing; without arguments the raw text;
    // with arguments the text formatted by the formatter, or "<Error>" followed by the key, a comma and
    // the raw text when formatting fails.
    std::string GetString(std::string_view key) const;
    // GetString(key) written into `text`, reusing its storage.
    void AssignString(std::string_view key, std::string& text) const;
    template <class... Args>
        requires(sizeof...(Args) > 0)
    std::string GetString(std::string_view key, const Args&... args) const {
        const std::array<StringArg, sizeof...(Args)> packed{ToStringArg(args)...};
        return FormatString(key, packed);
    }

private:
    template <class T>
    static StringArg ToStringArg(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<long long>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(value);
        } else {
            static_assert(std::is_convertible_v<const T&, std::string_view>, "a text argument must be a string");
            return std::string(std::string_view(value));
        }
    }
    std::string FormatString(std::string_view key, std::span<const StringArg> args) const;
    void ReportFailure(std::string dictionaryAssetName, std::string errorMessage, UserData userData);

    EventComponent& m_Events;
    std::unique_ptr<ILocalizationHelper> m_Helper;
    AssetReader m_Reader;
    StringFormatter m_Formatter;
    Language m_Language = Language::Unspecified;
    std::map<std::string, std::string, std::less<>> m_RawStrings;
    std::shared_ptr<bool> m_Lifetime = std::make_shared<bool>(true);  // lets late read callbacks see we are gone
};

}  // namespace appfw
