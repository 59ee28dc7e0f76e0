// Reading the atlas file with nlohmann/json: the whole file is refused only when it is not an atlas;
// one bad sprite costs only that sprite.
#include "runtime/engine/assets/SpriteAtlasFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <set>

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds Sprite values from an atlas's JSON in two passes, since the picture's size is not known
// while parsing. ParseSpriteAtlasFile checks the root, then gives each entry to ReadSprite, which
// judges it alone; duplicate names are caught afterwards across entries. DropSpritesOutside then
// needs the decoded picture's size and removes what does not fit. Damage to one entry goes to
// `problems`, while `error` is written only together with a nullopt result.
constexpr float kDefaultPixelsPerUnit = 100.0f;

// An absent key counts as success and leaves `out` as the caller filled it, which is how defaults
// work: without "pivot" it stays 0.5, 0.5. A failure can leave `out` half written, as [0.2, "a"]
// does after its first number, so callers must not use it then.
template <std::size_t N>
bool ReadNumbers(const Json& sprite, const char* key, std::array<float, N>& out) {
    const auto it = sprite.find(key);
    if (it == sprite.end()) return true;
    if (!it->is_array() || it->size() != N) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// Empty when the entry is a good sprite (written to `out`), else what is wrong with it.
std::string ReadSprite(const Json& entry, float defaultPixelsPerUnit, Sprite& out) {
    if (!entry.is_object()) return "an entry is not an object";
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return "an entry has no name";
    // Stored before the other checks so that the caller can name the sprite when one of them
    // fails.
    out.name = name->get<std::string>();
    const auto rect = entry.find("rect");
    // The size test guards the four index reads below. A value written as 10.0 is refused too,
    // since the parser holds it as a float.
    if (rect == entry.end() || !rect->is_array() || rect->size() != 4 ||
        !std::all_of(rect->begin(), rect->end(), [](const Json& v) { return v.is_number_integer(); }))
        return "rect must be [x, y, width, height] in whole pixels";
    // Read wide so that a value beyond int is refused instead of wrapping into a plausible one.
    const std::array<std::int64_t, 4> wide{(*rect)[0].get<std::int64_t>(), (*rect)[1].get<std::int64_t>(),
                                           (*rect)[2].get<std::int64_t>(), (*rect)[3].get<std::int64_t>()};
    if (wide[0] < 0 || wide[1] < 0 || wide[2] <= 0 || wide[3] <= 0)
        return "rect must have x, y >= 0 and a positive size";
    // Covers x and y as well as the size; with the sign checks above it makes the casts to int
    // lossless: 2147483647 passes, 2147483648 does not.
    if (std::any_of(wide.begin(), wide.end(), [](std::int64_t v) { return v > INT_MAX; }))
        return "rect is larger than any texture";
    out.rect = {static_cast<int>(wide[0]), static_cast<int>(wide[1]), static_cast<int>(wide[2]),
                static_cast<int>(wide[3])};
    std::array<float, 2> pivot{0.5f, 0.5f};
    if (!ReadNumbers(entry, "pivot", pivot)) return "pivot must be [x, y]";
    out.pivot = {pivot[0], pivot[1]};
    std::array<float, 4> border{};
    if (!ReadNumbers(entry, "border", border)) return "border must be [left, bottom, right, top]";
    if (std::any_of(border.begin(), border.end(), [](float v) { return v < 0.0f; }))
        return "border must not be negative";
    out.border = {border[0], border[1], border[2], border[3]};
    // Opposite borders may meet but not overlap: on a width of 10, left 5 and right 5 pass, while
    // 6 and 5 make 11 and are refused.
    if (out.border.left + out.border.right > static_cast<float>(out.rect.width) ||
        out.border.bottom + out.border.top > static_cast<float>(out.rect.height))
        return "border is wider than the sprite";
    out.pixelsPerUnit = defaultPixelsPerUnit;
    if (const auto ppu = entry.find("pixelsPerUnit"); ppu != entry.end()) {
        if (!ppu->is_number() || ppu->get<float>() <= 0.0f) return "pixelsPerUnit must be a positive number";
        out.pixelsPerUnit = ppu->get<float>();
    }
    return {};
}

}  // namespace

std::optional<SpriteAtlasFile> ParseSpriteAtlasFile(std::string_view json, std::string_view atlasPath,
                                                    std::string& error, std::vector<std::string>& problems) {
    const std::string where = "sprite atlas '" + std::string(atlasPath) + "'";
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::exception& e) {
        error = where + " is not JSON: " + e.what();
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = where + " is not a JSON object";
        return std::nullopt;
    }
    SpriteAtlasFile atlas;
    const auto texture = root.find("texture");
    if (texture == root.end() || !texture->is_string() || texture->get_ref<const std::string&>().empty()) {
        error = where + " names no texture";
        return std::nullopt;
    }
    atlas.texture = texture->get<std::string>();
    float defaultPixelsPerUnit = kDefaultPixelsPerUnit;
    if (const auto ppu = root.find("pixelsPerUnit"); ppu != root.end()) {
        // Unlike a missing texture or sprites array, a bad density is not fatal: the default stays
        // in force for sprites that give none of their own.
        if (ppu->is_number() && ppu->get<float>() > 0.0f)
            defaultPixelsPerUnit = ppu->get<float>();
        else
            problems.push_back(where + ": pixelsPerUnit must be a positive number; 100 is used");
    }
    const auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_array()) {
        error = where + " has no sprites array";
        return std::nullopt;
    }
    std::set<std::string> names;
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        Sprite sprite;
        const std::string wrong = ReadSprite((*sprites)[i], defaultPixelsPerUnit, sprite);
        // Built before the sprite is moved away below. An entry that failed before its name was
        // read is called by its index, counted from 0.
        const std::string label = sprite.name.empty() ? "entry " + std::to_string(i) : "sprite '" + sprite.name + "'";
        if (!wrong.empty()) {
            problems.push_back(where + ", " + label + ": " + wrong + "; skipped");
            continue;
        }
        // Only good entries reach this, so a broken "a" does not reserve the name and a later good
        // "a" is kept. SpriteAtlas needs the names to be unique.
        if (!names.insert(sprite.name).second) {
            problems.push_back(where + ", " + label + ": the name is used twice; the later one is skipped");
            continue;
        }
        atlas.sprites.push_back(std::move(sprite));
    }
    return atlas;
}

// A rect may touch the far edge: in a texture 256 wide, x 200 with width 56 ends at 256 and stays,
// while width 57 is dropped. Lower bounds are not tested here, as the parser has refused negative
// x and y.
void DropSpritesOutside(SpriteAtlasFile& atlas, PixelSize textureSize, std::string_view atlasPath,
                        std::vector<std::string>& problems) {
    std::erase_if(atlas.sprites, [&](const Sprite& s) {
        // In 64 bits: x + width of two values near 2^31 overflows int.
        const bool inside = std::int64_t{s.rect.x} + s.rect.width <= textureSize.width &&
                            std::int64_t{s.rect.y} + s.rect.height <= textureSize.height;
        if (!inside) {
            problems.push_back("sprite atlas '" + std::string(atlasPath) + "', sprite '" + s.name +
                               "': rect lies outside the " + std::to_string(textureSize.width) + "x" +
                               std::to_string(textureSize.height) + " texture; skipped");
        }
        return !inside;
    });
}

}  // namespace engine
