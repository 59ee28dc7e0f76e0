// Composing the dictionary file from the texts of every language: English is the full key list and the
// fallback of every text a language lacks, so the game never meets a missing key.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/dictgen/TextSources.h"

namespace dictgen {

// One language's own texts and the file they came from (for messages).
struct Translation {
    std::string file;
    Texts texts;
};

// The dictionary text: a JSON array with one object per entry of `languages`, in that order; each object
// has "Language" first, then every English key in key order with the language's text, or the English
// text where the language has none (or an empty one). The output depends on the inputs only.
// `warnings` receives, per language: a missing texts file, keys unknown to English (left out), empty
// texts, and texts whose placeholders differ from the English ones.
std::string ComposeDictionary(const std::vector<std::string>& languages, const Texts& english,
                              const std::map<std::string, Translation>& translations,
                              std::vector<std::string>& warnings);

}  // namespace dictgen
