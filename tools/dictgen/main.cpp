// Build-time tool: assembles the localisation dictionary from Texts/<Language>.json and writes it as
// <localization folder>/<Folder>/Dictionaries/Default.json for every language folder the game may load.
// Usage: dictgen <language table> <texts folder> <localization folder> <stamp file> [folder...]
// The folders are the given framework language names plus every game language of the table (the
// language switch loads the folder named after the game language). Exit code 1 on bad sources, 2 on
// bad usage; warnings (fallbacks, placeholder mismatches) do not fail the build.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/dictgen/DictionaryBuilder.h"
#include "tools/dictgen/TextSources.h"

namespace {

namespace fs = std::filesystem;

int Fail(const std::string& message) {
    std::fprintf(stderr, "dictgen: error: %s\n", message.c_str());
    return 1;
}

bool WriteFile(const fs::path& file, const std::string& content, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot create " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Every *.json of the folder, sorted by path so that messages come in a fixed order.
std::vector<fs::path> TextsFiles(const fs::path& folder, std::string& error) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (ec) error = "cannot list " + folder.string() + ": " + ec.message();
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: dictgen <language table> <texts folder> <localization folder> <stamp file> [folder...]\n");
        return 2;
    }
    const fs::path table = argv[1];
    const fs::path textsFolder = argv[2];
    const fs::path localizationFolder = argv[3];
    const fs::path stamp = argv[4];

    std::string error;
    std::vector<std::string> languages;
    if (!dictgen::ReadLanguageNames(table, languages, error)) return Fail(table.string() + ": " + error);
    const std::set<std::string> known(languages.begin(), languages.end());

    const std::vector<fs::path> files = TextsFiles(textsFolder, error);
    if (!error.empty()) return Fail(error);
    std::map<std::string, dictgen::Translation> translations;
    for (const fs::path& file : files) {
        const std::string language = file.stem().string();
        if (!known.contains(language))
            return Fail(file.string() + ": " + table.filename().string() + " has no language named " + language);
        dictgen::Translation& translation = translations[language];
        translation.file = file.string();
        if (!dictgen::ReadTexts(file, translation.texts, error)) return Fail(file.string() + ": " + error);
    }

    const auto english = translations.find("English");
    if (english == translations.end())
        return Fail((textsFolder / "English.json").string() + " is missing: English is every language's fallback");
    if (english->second.texts.contains("Language"))
        return Fail(english->second.file + ": \"Language\" is the member that names the language, not a text key");

    std::vector<std::string> warnings;
    const std::string dictionary = dictgen::ComposeDictionary(languages, english->second.texts, translations, warnings);
    for (const std::string& warning : warnings) std::fprintf(stderr, "dictgen: warning: %s\n", warning.c_str());

    std::set<std::string> folders(known);
    for (int i = 5; i < argc; ++i) folders.insert(argv[i]);
    for (const std::string& folder : folders) {
        if (!WriteFile(localizationFolder / folder / "Dictionaries" / "Default.json", dictionary, error))
            return Fail(error);
    }
    if (!WriteFile(stamp, std::to_string(folders.size()) + " dictionary folders written\n", error)) return Fail(error);
    return 0;
}
