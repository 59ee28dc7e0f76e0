// The sprite atlas file (.spriteatlas, JSON): the picture file it cuts and each sprite's rectangle,
// pivot, nine-slice border and pixel density. The format is described in docs/templates.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/render/Sprite.h"

namespace engine {

struct SpriteAtlasFile {
    std::string texture;          // picture file name, relative to the atlas file's folder
    std::vector<Sprite> sprites;  // name, rect, pivot, border, pixelsPerUnit; no texture yet
};

// Any thread. Nullopt (with `error`) when the file is not an atlas at all; a bad sprite entry is
// skipped and described in `problems`, naming the atlas and the sprite.
std::optional<SpriteAtlasFile> ParseSpriteAtlasFile(std::string_view json, std::string_view atlasPath,
                                                    std::string& error, std::vector<std::string>& problems);

// Drops (into `problems`) the sprites whose rectangle does not lie inside a texture of this size.
void DropSpritesOutside(SpriteAtlasFile& atlas, PixelSize textureSize, std::string_view atlasPath,
                        std::vector<std::string>& problems);

}  // namespace engine
