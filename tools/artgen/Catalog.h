// The art catalog (art.json beside this tool): every atlas and single picture the game asks for,
// and for each sprite the recipe that draws it. Adding art is adding lines there; sprite names the
// data tables hold are taken from the tables themselves.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

struct SpriteSpec {
    std::string name;
    std::string recipe;  // see Recipes.h
    int width = 64;
    int height = 64;
    std::vector<Rgba> colours;    // at least one; recipes derive shades from the first
    std::string glyph;            // the picture of "icon"-like recipes
    int variant = 0;              // which look of a family: the id, the number a table name ends with, or as given
    std::array<int, 4> border{};  // nine-slice border in pixels: left, bottom, right, top
    std::array<float, 2> pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

struct AtlasSpec {
    std::string path;  // under QKResources, without extension: "UI/Snake/Atlas/Snake_Body"
    int padding = 2;   // transparent pixels around every sprite
    std::vector<SpriteSpec> sprites;
};

// A picture file of its own (a single sprite or texture the game loads by path).
struct PictureSpec {
    std::string path;  // under QKResources, without extension
    SpriteSpec picture;
};

struct Catalog {
    std::vector<AtlasSpec> atlases;
    std::vector<PictureSpec> pictures;
};

// False (with `error` naming the entry) when the file is not a valid catalog or names a data table
// (under `tablesFolder`, text form) or column that is not there.
bool ReadCatalog(const std::string& file, const std::string& tablesFolder, Catalog& catalog, std::string& error);

}  // namespace artgen
