// Reading art.json: entries with "ids" expand into one sprite per id, "{id}" in the name replaced
// and the colour taken in turn from the named palette. Any fault stops the build with its place.
#include "tools/artgen/Catalog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace artgen {
namespace {

using Json = nlohmann::json;
using Palettes = std::map<std::string, std::vector<Rgba>>;

// Thrown inside the reader only; ReadCatalog turns it into its error text.
struct CatalogError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Rgba ParseColour(const Json& value) {
    const std::string text = value.is_string() ? value.get<std::string>() : "";
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw CatalogError("colour " + value.dump() + " is not #rrggbb or #rrggbbaa");
    const auto channel = [&](int i) {
        return static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.0f};
}

std::vector<Rgba> ParseColours(const Json& list) {
    if (!list.is_array() || list.empty()) throw CatalogError("colours must be a non-empty array");
    std::vector<Rgba> colours;
    for (const Json& c : list) colours.push_back(ParseColour(c));
    return colours;
}

void CheckPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos || path.find('\\') != std::string::npos)
        throw CatalogError("path '" + path + "' must be relative, without '..' or backslashes");
}

std::string ReplaceId(std::string name, int id) {
    const std::string token = "{id}";
    for (std::size_t at = name.find(token); at != std::string::npos; at = name.find(token))
        name.replace(at, token.size(), std::to_string(id));
    return name;
}

// One sprite of an entry; `index` counts the ids of a ranged entry from 0.
SpriteSpec ReadSprite(const Json& entry, const Palettes& palettes, int id, int index) {
    SpriteSpec s;
    s.name = ReplaceId(entry.at("name").get<std::string>(), id);
    s.recipe = entry.at("recipe").get<std::string>();
    s.variant = entry.value("variant", id);
    s.glyph = entry.value("glyph", std::string());
    if (const auto size = entry.find("size"); size != entry.end()) {
        if (size->is_number_integer()) {
            s.width = s.height = size->get<int>();
        } else {
            s.width = size->at(0).get<int>();
            s.height = size->at(1).get<int>();
        }
    }
    if (s.width < 1 || s.height < 1 || s.width > 1024 || s.height > 1024)
        throw CatalogError("size must be 1..1024 pixels");
    if (const auto c = entry.find("colour"); c != entry.end()) s.colours = {ParseColour(*c)};
    if (const auto c = entry.find("colours"); c != entry.end()) s.colours = ParseColours(*c);
    if (const auto p = entry.find("palette"); p != entry.end()) {
        const auto palette = palettes.find(p->get<std::string>());
        if (palette == palettes.end()) throw CatalogError("no palette named " + p->dump());
        s.colours.insert(s.colours.begin(), palette->second[static_cast<std::size_t>(index) % palette->second.size()]);
    }
    if (s.colours.empty()) throw CatalogError("no colour, colours or palette");
    if (const auto b = entry.find("border"); b != entry.end()) {
        if (b->is_number_integer())
            s.border.fill(b->get<int>());
        else
            s.border = b->get<std::array<int, 4>>();
    }
    if (const auto p = entry.find("pivot"); p != entry.end()) s.pivot = p->get<std::array<float, 2>>();
    s.pixelsPerUnit = entry.value("pixelsPerUnit", 100.0f);
    return s;
}

std::vector<SpriteSpec> ReadEntry(const Json& entry, const Palettes& palettes) {
    if (!entry.contains("ids")) return {ReadSprite(entry, palettes, 0, 0)};
    const auto ids = entry.at("ids").get<std::array<int, 2>>();
    if (ids[1] < ids[0]) throw CatalogError("ids must be [first, last] with first <= last");
    if (entry.at("name").get<std::string>().find("{id}") == std::string::npos)
        throw CatalogError("a name with ids must hold {id}");
    std::vector<SpriteSpec> sprites;
    for (int id = ids[0]; id <= ids[1]; ++id) sprites.push_back(ReadSprite(entry, palettes, id, id - ids[0]));
    return sprites;
}

std::string Label(const Json& element) {
    for (const char* key : {"name", "path"})
        if (element.is_object() && element.contains(key) && element[key].is_string()) return element[key].get<std::string>();
    return "?";
}

// Runs `read` on each element, naming the element in any error it raises.
template <class Read>
void ForEach(const Json& list, const std::string& what, Read read) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            read(list[i]);
        } catch (const std::exception& e) {
            throw CatalogError(what + " " + std::to_string(i) + " (" + Label(list[i]) + "): " + e.what());
        }
    }
}

}  // namespace

bool ReadCatalog(const std::string& file, Catalog& catalog, std::string& error) {
    try {
        std::ifstream in(file);
        if (!in) throw CatalogError("cannot open the file");
        const Json root = Json::parse(in);
        Palettes palettes;
        const Json paletteList = root.value("palettes", Json::object());
        for (const auto& [name, colours] : paletteList.items()) palettes[name] = ParseColours(colours);

        ForEach(root.at("atlases"), "atlas", [&](const Json& a) {
            AtlasSpec atlas;
            atlas.path = a.at("path").get<std::string>();
            CheckPath(atlas.path);
            atlas.padding = a.value("padding", 2);
            std::set<std::string> names;
            ForEach(a.at("sprites"), "sprite entry", [&](const Json& entry) {
                for (SpriteSpec& s : ReadEntry(entry, palettes)) {
                    if (!names.insert(s.name).second) throw CatalogError("sprite name '" + s.name + "' is used twice");
                    atlas.sprites.push_back(std::move(s));
                }
            });
            catalog.atlases.push_back(std::move(atlas));
        });
        ForEach(root.value("pictures", Json::array()), "picture", [&](const Json& p) {
            PictureSpec picture{p.at("path").get<std::string>(), {}};
            CheckPath(picture.path);
            Json entry = p;
            entry["name"] = picture.path.substr(picture.path.rfind('/') + 1);
            picture.picture = ReadSprite(entry, palettes, 0, 0);
            catalog.pictures.push_back(std::move(picture));
        });
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace artgen
