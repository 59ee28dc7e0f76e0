// Build-time tool: draws the game's placeholder art from the catalog and writes each atlas (a PNG and
// its .spriteatlas) and each single picture under <asset folder>/GameMain/QKResources/.
// Usage: artgen <catalog.json> <data table folder> <asset folder> <stamp file>; the tables (text form)
// give sprite names. The stamp, written last, lists the files written, so that files an earlier
// catalog made and this one does not are removed.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tools/artgen/AtlasPacker.h"
#include "tools/artgen/Catalog.h"
#include "tools/artgen/PngWriter.h"
#include "tools/artgen/Recipes.h"

namespace {

// Performs one generation pass: read the catalog, draw and write every atlas and picture, then
// delete files listed by the previous run that this one did not produce. Both writers record their
// paths in one shared set, which drives the clean-up and becomes the new stamp. A failure while
// reading, drawing or writing the art ends the run before the old stamp is touched, so its list is
// still there next time. Fail returns false so that it can close an || chain.
bool Fail(const std::string& message) {
    std::fprintf(stderr, "artgen: %s\n", message.c_str());
    return false;
}

bool MakeFolderFor(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The return value of create_directories is also false when the folder already exists, so only
    // the error code tells success from failure.
    return !ec || Fail("cannot create " + file.parent_path().string() + ": " + ec.message());
}

bool WritePicture(const std::filesystem::path& file, const artgen::Canvas& canvas) {
    std::string error;
    return artgen::WritePng(file.string(), canvas.Width(), canvas.Height(), canvas.ToRgba8(), error) || Fail(error);
}

bool Draw(const artgen::SpriteSpec& spec, artgen::Canvas& canvas, const std::string& where) {
    std::string error;
    return artgen::DrawSprite(spec, canvas, error) || Fail(where + ", sprite '" + spec.name + "': " + error);
}

bool WriteAtlas(const artgen::AtlasSpec& atlas, const std::filesystem::path& resources,
                std::set<std::filesystem::path>& written) {
    std::vector<artgen::Canvas> drawn;
    std::vector<artgen::PackedSize> sizes;
    for (const artgen::SpriteSpec& spec : atlas.sprites) {
        // drawn, sizes and packing.positions follow the order of atlas.sprites, so one index means
        // the same sprite in all of them. Skipping a sprite in one list would shift the rest.
        drawn.emplace_back(spec.width, spec.height);
        if (!Draw(spec, drawn.back(), "atlas '" + atlas.path + "'")) return false;
        sizes.push_back({spec.width, spec.height});
    }
    // The atlas size is known only after packing all the sizes, hence the separate canvases that
    // are copied into the picture afterwards.
    const artgen::Packing packing = artgen::Pack(sizes, atlas.padding);
    artgen::Canvas picture(packing.picture.width, packing.picture.height);
    nlohmann::json sprites = nlohmann::json::array();
    for (std::size_t i = 0; i < atlas.sprites.size(); ++i) {
        const artgen::SpriteSpec& spec = atlas.sprites[i];
        const artgen::PackedPoint at = packing.positions[i];
        picture.Place(drawn[i], at.x, at.y);
        // Each inner pair starts with a string, so the braces become a JSON object, while the list
        // under "rect" becomes an array: a 32 by 16 sprite placed at (64, 0) gives [64,0,32,16].
        sprites.push_back({{"name", spec.name},
                           {"rect", {at.x, at.y, spec.width, spec.height}},
                           {"pivot", spec.pivot},
                           {"border", spec.border},
                           {"pixelsPerUnit", spec.pixelsPerUnit}});
    }
    const std::filesystem::path base = resources / atlas.path;
    const std::string stem = base.filename().string();
    // The suffix is appended to the string because replace_extension would cut a name at its last
    // dot: "ui.main" must become "ui.main.png".
    written.insert(base.string() + ".png");
    written.insert(base.string() + ".spriteatlas");
    if (!MakeFolderFor(base) || !WritePicture(base.string() + ".png", picture)) return false;
    // One sprite per line, so that the file reads (and diffs) well.
    std::ofstream out(base.string() + ".spriteatlas", std::ios::trunc);
    // The outer object is written by hand to control the line breaks; dump() still quotes and
    // escapes the name. The texture has no folder because both files lie side by side.
    out << "{\"texture\": " << nlohmann::json(stem + ".png").dump() << ",\n \"sprites\": [";
    // The separator goes before each sprite but the first, so no trailing comma appears and an
    // atlas without sprites still gives valid JSON.
    for (std::size_t i = 0; i < sprites.size(); ++i) out << (i == 0 ? "\n  " : ",\n  ") << sprites[i].dump();
    out << "\n ]}\n";
    return out.good() || Fail("cannot write " + base.string() + ".spriteatlas");
}

bool WriteSinglePicture(const artgen::PictureSpec& picture, const std::filesystem::path& resources,
                        std::set<std::filesystem::path>& written) {
    artgen::Canvas canvas(picture.picture.width, picture.picture.height);
    const std::filesystem::path file = resources / (picture.path + ".png");
    written.insert(file);
    // The chain stops at the first failure, so nothing is written for a picture that could not be
    // drawn.
    return Draw(picture.picture, canvas, "picture '" + picture.path + "'") && MakeFolderFor(file) &&
           WritePicture(file, canvas);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: artgen <catalog.json> <data table folder> <asset folder> <stamp file>\n");
        return 2;
    }
    artgen::Catalog catalog;
    std::string error;
    if (!artgen::ReadCatalog(argv[1], argv[2], catalog, error)) {
        Fail(error);
        return 1;
    }
    const std::filesystem::path resources = std::filesystem::path(argv[3]) / "GameMain" / "QKResources";
    std::set<std::filesystem::path> written;
    for (const artgen::AtlasSpec& atlas : catalog.atlases)
        if (!WriteAtlas(atlas, resources, written)) return 1;
    for (const artgen::PictureSpec& picture : catalog.pictures)
        if (!WriteSinglePicture(picture, resources, written)) return 1;

    // The old stamp has to be read before the same path is opened with trunc below. On a first run
    // it does not exist and the loop sees no lines.
    std::ifstream previous(argv[4]);
    for (std::string line; std::getline(previous, line);) {
        std::error_code ignored;  // already gone is fine
        // Paths are compared by their text, not by the file they lead to, so the asset folder must
        // be spelled the same way from run to run.
        if (!line.empty() && !written.contains(line)) std::filesystem::remove(line, ignored);
    }
    previous.close();
    std::ofstream stamp(argv[4], std::ios::trunc);
    // string() is needed because streaming a path directly adds quotes, and a quoted line would
    // match nothing on the next run. The set is sorted, so the same files give the same stamp.
    for (const std::filesystem::path& file : written) stamp << file.string() << '\n';
    return stamp.good() ? 0 : 1;
}
