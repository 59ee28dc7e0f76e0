// Shelf packing of glyph rectangles into one atlas page: rows ("shelves") as tall as the glyph that
// opened them, filled left to right; a glyph goes on the shortest shelf that fits it well.
#pragma once

#include <optional>
#include <vector>

#include "runtime/engine/render/RenderTypes.h"

namespace engine {

class ShelfPacker {
public:
    explicit ShelfPacker(PixelSize size) : m_Size(size) {}

    // A free width x height rectangle of the page, now taken; none when the page has no room left.
    std::optional<PixelRect> Pack(int width, int height);

private:
    struct Shelf {
        int y;
        int height;
        int used;  // pixels taken from the left
    };

    PixelSize m_Size;
    std::vector<Shelf> m_Shelves;
    int m_NextShelfY = 0;
};

}  // namespace engine
