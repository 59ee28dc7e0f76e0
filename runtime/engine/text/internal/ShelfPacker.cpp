// Shelf choice: the shortest shelf that is tall enough, or a new one when that would waste much of
// a tall shelf's height on a short glyph.
#include "runtime/engine/text/internal/ShelfPacker.h"

namespace engine {

std::optional<PixelRect> ShelfPacker::Pack(int width, int height) {
    if (width <= 0 || height <= 0 || width > m_Size.width || height > m_Size.height) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : m_Shelves) {
        if (shelf.height >= height && shelf.used + width <= m_Size.width && (!best || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    // A shelf more than half as tall again as the glyph would waste its height: open a fitting one
    // while the page has room.
    const bool roomForShelf = m_NextShelfY + height <= m_Size.height;
    if (roomForShelf && (!best || best->height * 2 > height * 3)) {
        m_Shelves.push_back({m_NextShelfY, height, 0});
        m_NextShelfY += height;
        best = &m_Shelves.back();
    }
    if (!best) return std::nullopt;
    const PixelRect rect{best->used, best->y, width, height};
    best->used += width;
    return rect;
}

}  // namespace engine
