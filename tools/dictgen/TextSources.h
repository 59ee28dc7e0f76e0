// Reading the dictionary's sources: the game's language list (the LanguageName column of the language
// table, in row order) and the flat JSON object of texts of one language (Texts/<Language>.json).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace dictgen {

// Text key -> text; keys sorted, which is the order they are written in.
using Texts = std::map<std::string, std::string>;

// False with `error` set when the table cannot be read, has no LanguageName column, or a row's name is
// missing or repeated.
bool ReadLanguageNames(const std::filesystem::path& table, std::vector<std::string>& names, std::string& error);

// False with `error` set when the file cannot be read, is not valid JSON, is not one object, repeats a
// key, or holds a value that is not a string. `error` names the key where there is one.
bool ReadTexts(const std::filesystem::path& file, Texts& texts, std::string& error);

}  // namespace dictgen
