// The language table is tab-separated with '#' header lines (column names first); the texts files are
// parsed by nlohmann/json, whose exceptions end here as error texts.
#include "tools/dictgen/TextSources.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace dictgen {
namespace {

// Loads the two kinds of input for the dictionary: the language names from a table, and the
// key/text pairs from a JSON file. Both readers fetch the whole file through ReadFile and then
// parse it from memory. Errors are fragments without the file name, such as "cannot be read", so
// the caller has to put the name in front. An output may be partly filled when a reader returns
// false, so use it only after true.
bool ReadFile(const std::filesystem::path& file, std::string& content, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, '\t')) cells.push_back(cell);
    // getline reports no empty cell after a final tab: "a\t" would give one cell instead of two
    // without this line.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

}  // namespace

bool ReadLanguageNames(const std::filesystem::path& table, std::vector<std::string>& names, std::string& error) {
    std::string content;
    if (!ReadFile(table, content, error)) return false;
    std::stringstream lines(content);
    std::string line;
    int column = -1;
    bool headerSeen = false;
    int lineNumber = 0;
    std::set<std::string> seen;
    names.clear();
    while (std::getline(lines, line)) {
        // Counted before blank and '#' lines are skipped, so that the number in a message matches
        // the line in the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> cells = SplitCells(line);
        if (line.front() == '#') {
            // Only the first '#' line can name columns; later ones are ignored whatever they hold.
            if (headerSeen) continue;
            headerSeen = true;
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == "LanguageName") column = static_cast<int>(i);
            if (column < 0) {
                error = "has no LanguageName column";
                return false;
            }
            continue;
        }
        if (column < 0) {
            error = "line " + std::to_string(lineNumber) + " comes before the column names";
            return false;
        }
        // A row too short to reach the column yields an empty name, which the check below reports.
        std::string name = static_cast<std::size_t>(column) < cells.size() ? cells[column] : "";
        // Table cells may be quoted; the quotes are not part of the value.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        // Checked after the quotes are stripped, so a cell holding just "" counts as empty too.
        if (name.empty()) {
            error = "line " + std::to_string(lineNumber) + " has no LanguageName";
            return false;
        }
        // The set only detects repeats; `names` keeps the order of the table.
        if (!seen.insert(name).second) {
            error = "line " + std::to_string(lineNumber) + " repeats the language " + name;
            return false;
        }
        names.push_back(name);
    }
    if (names.empty()) {
        error = "lists no language";
        return false;
    }
    return true;
}

bool ReadTexts(const std::filesystem::path& file, Texts& texts, std::string& error) {
    std::string content;
    if (!ReadFile(file, content, error)) return false;
    // The parser keeps only the last of two equal keys, so repeats are caught while parsing.
    std::set<std::string> keys;
    // Holds the first repeated key only; once it is set, the callback stops collecting.
    std::string repeated;
    const nlohmann::json::parser_callback_t noteKeys = [&](int depth, nlohmann::json::parse_event_t event,
                                                           nlohmann::json& parsed) {
        // Depth 1 means the keys of the outermost object. The same key inside a nested object is
        // no repeat, and such a value is rejected later for not being a string.
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && repeated.empty() &&
            !keys.insert(parsed.get<std::string>()).second)
            repeated = parsed.get<std::string>();
        // Returning false would drop the element from the parsed document.
        return true;
    };
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(content, noteKeys);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("is not valid JSON: ") + e.what();
        return false;
    }
    if (!document.is_object()) {
        error = "must hold one JSON object of key/text pairs";
        return false;
    }
    // Repeats are reported only once the text has proved to be valid JSON with an object at the
    // top.
    if (!repeated.empty()) {
        error = "key \"" + repeated + "\" appears twice";
        return false;
    }
    texts.clear();
    for (const auto& [key, value] : document.items()) {
        // Numbers, null and nested values are errors and are not converted. An empty string
        // passes; replacing it with English is left to MergeOverEnglish.
        if (!value.is_string()) {
            error = "key \"" + key + "\" holds " + value.type_name() + ", not a string";
            return false;
        }
        texts.emplace(key, value.get<std::string>());
    }
    return true;
}

}  // namespace dictgen
