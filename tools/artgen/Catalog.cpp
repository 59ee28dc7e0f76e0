// Reading art.json. An entry draws one sprite, one per id of "ids" (the name's "{id}" or "{id:02}"
// replaced), or one per name a data table column holds ("from"; "{value}" in the name). Colours come
// in turn from the named palette, or from a "#rrggbb" in a table cell. Names the tables give only add
// sprites an explicit entry has not drawn. Any fault stops the build with its place.
#include "tools/artgen/Catalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "tools/artgen/TableText.h"

namespace artgen {
namespace {

using Json = nlohmann::json;
using Palettes = std::map<std::string, std::vector<Rgba>>;

// Thrown inside the reader only; ReadCatalog turns it into its error text.
struct CatalogError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One sprite an entry stands for, before its look is read.
struct Instance {
    std::string name;
    // The id, the number a table name ends with, or 0 for a single sprite; ReadSprite adds
    // "variantOffset" unless the entry gives "variant" itself.
    int variant = 0;
    int index = 0;               // counts the entry's sprites from 0 (palette turns)
    std::optional<Rgba> colour;  // from a table cell
    // Lets ReadCatalog skip a name that is already taken, where an explicit entry would raise an
    // error.
    bool fromTable = false;
};

// Loads each data table on first use and keeps it, so entries that share a table read its file
// once.
class Tables {
public:
    explicit Tables(std::string folder) : m_Folder(std::move(folder)) {}

    // The reference stays good while other tables are loaded, because a std::map does not move its
    // elements on insertion. A table that cannot be read throws and is not stored.
    const TableText& Get(const std::string& name) {
        auto it = m_Tables.find(name);
        if (it != m_Tables.end()) return it->second;
        TableText table;
        std::string error;
        if (!ReadTableText(m_Folder + "/" + name + ".txt", table, error)) throw CatalogError(error);
        return m_Tables.emplace(name, std::move(table)).first->second;
    }

private:
    std::string m_Folder;
    std::map<std::string, TableText> m_Tables;
};

// Takes exactly six or eight hex digits after '#', and checks them all before converting, so
// std::stoi below cannot fail or stop early.
Rgba ParseColour(const std::string& text) {
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), hex))
        throw CatalogError("colour \"" + text + "\" is not #rrggbb or #rrggbbaa");
    // Channel i is the digit pair at 1 + 2 * i: in "#ff8000" channel 1 reads "80", which is 128 /
    // 255, about 0.5.
    const auto channel = [&](int i) {
        return static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
}

// Refusing an empty list matters beyond the message: ReadSprite takes a remainder by the palette's
// size.
std::vector<Rgba> ParseColours(const Json& list) {
    if (!list.is_array() || list.empty()) throw CatalogError("colours must be a non-empty array");
    std::vector<Rgba> colours;
    for (const Json& c : list) colours.push_back(ParseColour(c.get<std::string>()));
    return colours;
}

// A check on the text alone: ".." is refused anywhere, even inside a longer name such as "a..b".
void CheckPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos ||
        path.find('\\') != std::string::npos)
        throw CatalogError("path '" + path + "' must be relative, without '..' or backslashes");
}

// The search resumes after the inserted text, so a replacement that itself contains the token is
// not expanded again and the loop ends.
void ReplaceAll(std::string& text, const std::string& token, const std::string& by) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + by.size()))
        text.replace(at, token.size(), by);
}

// Id 7 gives "07" for {id:02} and "7" for {id}; ids from 10 up and negative ones get no extra
// zero. The value goes in last, so braces inside a table cell are not taken for an id.
std::string FormatName(std::string pattern, int id, const std::string& value) {
    const std::string number = std::to_string(id);
    ReplaceAll(pattern, "{id:02}", (id >= 0 && id < 10 ? "0" : "") + number);
    ReplaceAll(pattern, "{id}", number);
    ReplaceAll(pattern, "{value}", value);
    return pattern;
}

// The number a name ends with ("ui_Common_gold_7" -> 7), or `otherwise`.
int TrailingNumber(const std::string& name, int otherwise) {
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    // No digits at the end, or more than six, gives the fallback; the limit keeps std::stoi within
    // the range of int.
    if (start == name.size() || name.size() - start > 6) return otherwise;
    return std::stoi(name.substr(start));
}

// Goes through the entry's sources in order and makes one instance per distinct value that passes
// the filters. Both `seen` and the index run on across sources, so a value found in two tables is
// drawn once and the palette turns do not restart.
std::vector<Instance> FromTables(const Json& entry, Tables& tables) {
    std::vector<Instance> instances;
    std::set<std::string> seen;
    const std::string pattern = entry.value("name", std::string("{value}"));
    for (const Json& source : entry.at("from")) {
        const std::string tableName = source.at("table").get<std::string>();
        const TableText& table = tables.Get(tableName);
        // Turns a missing column into an error at once, so a misspelt name cannot silently select
        // nothing.
        const auto column = [&](const std::string& name) {
            const int index = table.ColumnIndex(name);
            if (index < 0) throw CatalogError("data table " + tableName + " has no column " + name);
            return index;
        };
        const int valueColumn = column(source.at("column").get<std::string>());
        // The colour column is named on the entry, not on the source, so each table listed in
        // "from" must have it. -1 means that no colour is read.
        const int colourColumn = entry.contains("colourColumn") ? column(entry["colourColumn"].get<std::string>()) : -1;
        std::vector<std::pair<int, std::string>> where;
        // Held in a named variable because items() only refers to the object, which must outlive
        // the loop.
        const Json conditions = source.value("where", Json::object());
        for (const auto& [name, value] : conditions.items()) where.emplace_back(column(name), value.get<std::string>());
        const std::string atlas = source.value("atlas", std::string());
        for (const auto& row : table.rows) {
            bool wanted = true;
            // All conditions must match the cell text exactly; with no "where" every row passes.
            for (const auto& [index, value] : where) wanted = wanted && table.Cell(row, index) == value;
            std::string value = table.Cell(row, valueColumn);
            if (!atlas.empty()) {  // cells of the form "Atlas/sprite"
                const std::size_t slash = value.rfind('/');
                // The split is at the last slash, so the atlas part may hold slashes itself:
                // "UI/Snake/Body" is sprite "Body" of atlas "UI/Snake".
                wanted = wanted && slash != std::string::npos && value.substr(0, slash) == atlas;
                value = slash == std::string::npos ? "" : value.substr(slash + 1);
            }
            // The order of the tests matters: a value is recorded as seen only once its row has
            // passed, so a filtered-out row does not block a later one with the same value.
            if (!wanted || value.empty() || !seen.insert(value).second) continue;
            Instance instance;
            instance.name = FormatName(pattern, 0, value);
            instance.index = static_cast<int>(instances.size());
            // A value without a usable number takes its position counted from 1, so the first such
            // sprite of a list gets variant 1.
            instance.variant = TrailingNumber(value, instance.index + 1);
            instance.fromTable = true;
            if (const std::string& cell = table.Cell(row, colourColumn); colourColumn >= 0) {
                // The colour may stand anywhere in the cell, and only "#rrggbb" is taken, so alpha
                // digits after it are ignored. A cell with no '#', or too little text after it,
                // leaves the colour unset and ReadSprite falls back to the palette.
                const std::size_t hash = cell.find('#');
                if (hash != std::string::npos && cell.size() >= hash + 7)
                    instance.colour = ParseColour(cell.substr(hash, 7));
            }
            instances.push_back(std::move(instance));
        }
    }
    return instances;
}

// "from" wins over "ids", and an entry with neither is a single sprite whose name is used as
// written.
std::vector<Instance> Instances(const Json& entry, Tables& tables) {
    if (entry.contains("from")) return FromTables(entry, tables);
    if (!entry.contains("ids")) return {{entry.at("name").get<std::string>(), 0, 0, std::nullopt, false}};
    const auto ids = entry.at("ids").get<std::array<int, 2>>();
    if (ids[1] < ids[0]) throw CatalogError("ids must be [first, last] with first <= last");
    const std::string pattern = entry.at("name").get<std::string>();
    // Without a placeholder, several ids would all produce the same name.
    if (pattern.find("{id") == std::string::npos) throw CatalogError("a name with ids must hold {id} or {id:02}");
    std::vector<Instance> instances;
    // Both ends are included: ids [5, 7] give variants 5, 6, 7 with palette indexes 0, 1, 2.
    for (int id = ids[0]; id <= ids[1]; ++id)
        instances.push_back({FormatName(pattern, id, ""), id, id - ids[0], std::nullopt, false});
    return instances;
}

// Joins what the entry says for all its sprites with what is particular to this instance. A
// missing recipe or a value of the wrong type throws, and ForEach adds the place.
SpriteSpec ReadSprite(const Json& entry, const Palettes& palettes, const Instance& instance) {
    SpriteSpec s;
    s.name = instance.name;
    s.recipe = entry.at("recipe").get<std::string>();
    // An explicit "variant" is used as it is; otherwise id 3 with an offset of 7 gives 10.
    s.variant = entry.value("variant", instance.variant + entry.value("variantOffset", 0));
    s.glyph = entry.value("glyph", std::string());
    const Json rules = entry.value("glyphByName", Json::array());
    for (const Json& rule : rules) {
        // Each rule is a pair [part of a name, glyph]. The first that matches wins and overrides
        // "glyph", so narrower rules must come before broader ones.
        if (s.name.find(rule.at(0).get<std::string>()) != std::string::npos) {
            s.glyph = rule.at(1).get<std::string>();
            break;
        }
    }
    if (const auto size = entry.find("size"); size != entry.end()) {
        // One integer means a square; otherwise the value is [width, height]. With no "size" the
        // defaults of SpriteSpec stay.
        if (size->is_number_integer()) {
            s.width = s.height = size->get<int>();
        } else {
            s.width = size->at(0).get<int>();
            s.height = size->at(1).get<int>();
        }
    }
    if (s.width < 1 || s.height < 1 || s.width > 1024 || s.height > 1024)
        throw CatalogError("size must be 1..1024 pixels");
    if (const auto c = entry.find("colour"); c != entry.end()) s.colours = {ParseColour(c->get<std::string>())};
    // Replaces the single "colour" if an entry gives both.
    if (const auto c = entry.find("colours"); c != entry.end()) s.colours = ParseColours(*c);
    if (instance.colour) {
        // The table or palette colour goes to the front, since recipes derive their shades from
        // the first; the entry's own colours move behind it. A table colour rules out the palette.
        s.colours.insert(s.colours.begin(), *instance.colour);
    } else if (const auto p = entry.find("palette"); p != entry.end()) {
        const auto palette = palettes.find(p->get<std::string>());
        if (palette == palettes.end()) throw CatalogError("no palette named " + p->dump());
        // Palettes repeat when there are more sprites than colours: index 4 in a palette of 3
        // takes colour 1.
        s.colours.insert(s.colours.begin(),
                         palette->second[static_cast<std::size_t>(instance.index) % palette->second.size()]);
    }
    if (s.colours.empty()) throw CatalogError("no colour, colours or palette");
    if (const auto b = entry.find("border"); b != entry.end()) {
        // One integer sets all four sides; an array gives left, bottom, right, top.
        if (b->is_number_integer())
            s.border.fill(b->get<int>());
        else
            s.border = b->get<std::array<int, 4>>();
    }
    if (const auto p = entry.find("pivot"); p != entry.end()) s.pivot = p->get<std::array<float, 2>>();
    s.pixelsPerUnit = entry.value("pixelsPerUnit", 100.0f);
    return s;
}

// Uses the first of these keys that is present; a "from" list is shown as its JSON text. Anything
// else gives "?", so labelling a malformed element does not raise an error of its own.
std::string Label(const Json& element) {
    for (const char* key : {"name", "path", "from"})
        if (element.is_object() && element.contains(key))
            return element[key].is_string() ? element[key].get<std::string>() : element[key].dump();
    return "?";
}

// Runs `read` on each element, naming the element in any error it raises.
template <class Read>
void ForEach(const Json& list, const std::string& what, Read read) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            read(list[i]);
        } catch (const std::exception& e) {
            // Nested calls build up the path, as in "atlas 0 (...): sprite entry 3 (...): reason".
            // Catching std::exception gives the JSON library's own errors a place too.
            throw CatalogError(what + " " + std::to_string(i) + " (" + Label(list[i]) + "): " + e.what());
        }
    }
}

}  // namespace

// Atlases and pictures are appended as they are read, so after a false return the catalog may
// already hold those before the fault.
bool ReadCatalog(const std::string& file, const std::string& tablesFolder, Catalog& catalog, std::string& error) {
    try {
        std::ifstream in(file);
        if (!in) throw CatalogError("cannot open the file");
        const Json root = Json::parse(in);
        Palettes palettes;
        const Json paletteList = root.value("palettes", Json::object());
        // Palettes are read before any sprite, because ReadSprite looks them up by name.
        for (const auto& [name, colours] : paletteList.items()) palettes[name] = ParseColours(colours);
        Tables tables(tablesFolder);

        ForEach(root.at("atlases"), "atlas", [&](const Json& a) {
            AtlasSpec atlas;
            atlas.path = a.at("path").get<std::string>();
            CheckPath(atlas.path);
            atlas.padding = a.value("padding", 2);
            // Names must be unique within one atlas; two atlases may use the same name.
            std::set<std::string> names;
            ForEach(a.at("sprites"), "sprite entry", [&](const Json& entry) {
                for (const Instance& instance : Instances(entry, tables)) {
                    // Entries are handled in file order, so an explicit entry has to stand before
                    // a table entry that yields the same name; the other way round, the explicit
                    // one is reported as used twice.
                    if (!names.insert(instance.name).second) {
                        if (instance.fromTable) continue;  // an explicit entry drew it already
                        throw CatalogError("sprite name '" + instance.name + "' is used twice");
                    }
                    atlas.sprites.push_back(ReadSprite(entry, palettes, instance));
                }
            });
            catalog.atlases.push_back(std::move(atlas));
        });
        // "pictures" may be left out, while "atlases" is required.
        ForEach(root.value("pictures", Json::array()), "picture", [&](const Json& p) {
            PictureSpec picture{p.at("path").get<std::string>(), {}};
            CheckPath(picture.path);
            // The name is the last part of the path, which "glyphByName" rules can match. With no
            // slash, npos + 1 wraps to 0 and the whole path is used.
            const Instance instance{picture.path.substr(picture.path.rfind('/') + 1), 0, 0, std::nullopt, false};
            picture.picture = ReadSprite(p, palettes, instance);
            catalog.pictures.push_back(std::move(picture));
        });
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace artgen
