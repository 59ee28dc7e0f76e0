// Shelf choice: the shortest shelf that is tall enough, so small glyphs do not waste tall rows.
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
    if (!best) {
        if (m_NextShelfY + height > m_Size.height) return std::nullopt;
        m_Shelves.push_back({m_NextShelfY, height, 0});
        m_NextShelfY += height;
        best = &m_Shelves.back();
    }
    const PixelRect rect{best->used, best->y, width, height};
    best->used += width;
    return rect;
}

}  // namespace engine
