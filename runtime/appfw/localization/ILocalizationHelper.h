// What the game plugs into the localisation component: the device language, and the parser that turns a
// dictionary asset's text into raw strings (the game's dictionaries are JSON with all languages).
#pragma once

#include <string_view>

#include "runtime/appfw/base/AssetRead.h"
#include "runtime/appfw/localization/Language.h"

namespace appfw {

class LocalizationComponent;

class ILocalizationHelper {
public:
    virtual ~ILocalizationHelper() = default;

    // The device's language, mapped onto the framework's languages.
    virtual Language SystemLanguage() const = 0;
    // Adds the dictionary's texts to the component (AddRawString); false when the text can not be read or
    // a key is refused. Texts added before a failure stay.
    virtual bool ParseData(LocalizationComponent& localization, std::string_view dictionaryText, UserData userData) = 0;
};

}  // namespace appfw
