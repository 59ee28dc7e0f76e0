// One object per line keeps the generated file readable in a diff while staying compact; nlohmann's
// ordered_json keeps "Language" ahead of the keys.
#include "tools/dictgen/DictionaryBuilder.h"

#include <nlohmann/json.hpp>

#include "tools/dictgen/Placeholders.h"

namespace dictgen {
namespace {

// The language's texts over English, with the warnings its texts file deserves.
Texts MergeOverEnglish(const std::string& language, const Texts& english, const Translation* translation,
                       std::vector<std::string>& warnings) {
    // Starting from a full copy of English gives every key a text. The loop below only replaces
    // texts of keys already there, so a translation can never add one.
    Texts merged = english;
    if (translation == nullptr) {
        warnings.push_back("no texts file for " + language + ": every text of it is English");
        return merged;
    }
    for (const auto& [key, text] : translation->texts) {
        const auto englishText = english.find(key);
        if (englishText == english.end()) {
            warnings.push_back(translation->file + ": key \"" + key + "\" is not in English.json; left out");
            continue;
        }
        if (text.empty()) {
            warnings.push_back(translation->file + ": key \"" + key + "\" is empty; the English text is used");
            continue;
        }
        const std::vector<std::string> expected = Placeholders(englishText->second);
        const std::vector<std::string> actual = Placeholders(text);
        // A mismatch only warns; the translated text is still used. If English has "{0} of {1}"
        // and the translation only "{0}", the message names {0} against {0} {1}.
        if (actual != expected)
            warnings.push_back(translation->file + ": key \"" + key + "\" has placeholders " +
                               DescribePlaceholders(actual) + " but English has " + DescribePlaceholders(expected));
        merged[key] = text;
    }
    return merged;
}

}  // namespace

// Calls MergeOverEnglish once per language. All entries are treated alike, so English, if listed,
// also needs an entry in `translations` to avoid the missing-file warning.
std::string ComposeDictionary(const std::vector<std::string>& languages, const Texts& english,
                              const std::map<std::string, Translation>& translations,
                              std::vector<std::string>& warnings) {
    // Brackets and commas are written by hand to put each object on its own line. dump() without
    // an indent stays on one line, since line breaks inside texts are escaped. With no languages
    // the result is an empty array.
    std::string document = "[\n";
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const auto translation = translations.find(languages[i]);
        const Texts texts = MergeOverEnglish(languages[i], english,
                                             translation == translations.end() ? nullptr : &translation->second,
                                             warnings);
        nlohmann::ordered_json object;
        // Set first because ordered_json keeps insertion order.
        object["Language"] = languages[i];
        for (const auto& [key, text] : texts) object[key] = text;
        document += object.dump();
        document += i + 1 < languages.size() ? ",\n" : "\n";
    }
    document += "]\n";
    return document;
}

}  // namespace dictgen
