// The device language map and the reading of the side-by-side JSON dictionaries.
#include "framework/core/LocalizationJsonHelper.h"

#include <cassert>

#include "framework/core/DictionaryReader.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/text/TextFormat.h"
#include "runtime/engine/core/Log.h"

namespace qk {
namespace {

bool ParseFailure(std::string_view reason) {
    engine::Log::Warning(appfw::Format("Can not parse dictionary data with exception '{0}'.", reason));
    return false;
}

}  // namespace

LocalizationJsonHelper::LocalizationJsonHelper(LanguageNameSource currentLanguageName)
    : m_CurrentLanguageName(std::move(currentLanguageName)) {
    assert(m_CurrentLanguageName && "the helper needs the current language's name");
}

appfw::Language LocalizationJsonHelper::SystemLanguage() const {
    return MapSystemLanguage(engine::DetectSystemLanguage());
}

appfw::Language LocalizationJsonHelper::MapSystemLanguage(engine::SystemLanguage language) {
    switch (language) {
        case engine::SystemLanguage::Chinese: return appfw::Language::ChineseSimplified;
        case engine::SystemLanguage::Portuguese: return appfw::Language::PortuguesePortugal;
        case engine::SystemLanguage::Unknown: return appfw::Language::Unspecified;
        // The framework names Hindi only for the game's own language list; a Hindi device reads English.
        case engine::SystemLanguage::Hindi: return appfw::Language::English;
        default: break;
    }
    return appfw::LanguageFromName(engine::SystemLanguageName(language)).value_or(appfw::Language::English);
}

bool LocalizationJsonHelper::ParseData(appfw::LocalizationComponent& localizationManager,
                                       std::string_view dictionaryString, appfw::UserData) {
    const std::string language = m_CurrentLanguageName();
    // A dictionary that gives no texts is as broken as one that does not parse: the game would show keys.
    if (dictionaryString.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return ParseFailure("the dictionary is empty");
    // Read flat, so that the texts are added in the order the file gives them.
    const DictionaryRead dictionary = ReadDictionary(dictionaryString, language);
    if (!dictionary.Parsed) return ParseFailure(dictionary.Error);
    if (!dictionary.IsArray) return ParseFailure("the dictionary is not an array of languages");
    bool languageFound = false;
    for (const DictionaryEntry& entry : dictionary.Entries) {
        if (!entry.IsObject || !entry.Language) {
            return ParseFailure("a language object has no text \"Language\"");
        }
        if (*entry.Members[*entry.Language].second != language) continue;
        languageFound = true;
        for (const auto& [key, text] : entry.Members) {
            if (key == "Language") continue;
            if (!text) return ParseFailure("the text of key '" + key + "' is not a text");
            if (!localizationManager.AddRawString(key, *text)) {
                engine::Log::Warning(
                    appfw::Format("Can not add raw string with key '{0}' which may be invalid or duplicate.", key));
                return false;
            }
        }
    }
    if (!languageFound) return ParseFailure("the dictionary has no texts for " + language);
    return true;
}

}  // namespace qk
