// The game's localisation helper: the device language mapped onto the framework's languages, and the
// reading of the game's JSON dictionaries, which hold the texts of all languages side by side.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/appfw/localization/ILocalizationHelper.h"
#include "runtime/engine/device/SystemLanguage.h"

namespace qk {

// Dictionary file: [{"Language":"English","Key":"Text",...},{"Language":"German",...},...], one object
// per game language (a name of the game's language list), one member per text key. Main thread only.
class LocalizationJsonHelper final : public appfw::ILocalizationHelper {
public:
    // The name of the player's current game language ("English"); the game answers with its SDK
    // manager's language, which the framework layer does not know.
    using LanguageNameSource = std::function<std::string()>;

    explicit LocalizationJsonHelper(LanguageNameSource currentLanguageName);

    // The device's language as the engine detects it, mapped by MapSystemLanguage.
    appfw::Language SystemLanguage() const override;
    // Same name where the framework has it; Chinese is ChineseSimplified, Portuguese
    // PortuguesePortugal, an unknown language Unspecified, and every other one English.
    static appfw::Language MapSystemLanguage(engine::SystemLanguage language);

    // Adds every member of the current language's object (but "Language") as a raw string, in member
    // order. Fails with the warning "Can not parse dictionary data with exception '{0}'." for blank
    // text, text that is not a JSON array of objects each with a text "Language", an array without the
    // current language, or a text member that is not a text, number or boolean; and with "Can not add
    // raw string with key '{0}' which may be invalid or duplicate." at the first key the component
    // refuses. Texts added before a failure stay.
    bool ParseData(appfw::LocalizationComponent& localizationManager, std::string_view dictionaryString,
                   appfw::UserData userData) override;

private:
    LanguageNameSource m_CurrentLanguageName;
};

}  // namespace qk
