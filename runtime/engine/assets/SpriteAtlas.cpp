// Sprite atlas lookups: sprites sorted by name once, found by binary search.
#include "runtime/engine/assets/SpriteAtlas.h"

#include <algorithm>
#include <cassert>

#include "runtime/engine/assets/AssetPaths.h"

namespace engine {

// Holds the sprites cut from one texture and finds them by name. The constructor stamps the
// texture and its size on every sprite, then sorts by name, the order GetSprite's binary search
// depends on.
SpriteAtlas::SpriteAtlas(std::string path, TextureId texture, PixelSize textureSize, std::vector<Sprite> sprites)
    : Asset(std::move(path)), m_Name(AssetFileStem(Path())), m_Texture(texture), m_TextureSize(textureSize),
      m_Sprites(std::move(sprites)) {
    for (Sprite& sprite : m_Sprites) {
        sprite.texture = texture;
        sprite.textureSize = textureSize;
    }
    std::sort(m_Sprites.begin(), m_Sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    // Sorting put equal names side by side, so comparing neighbours finds any duplicate.
    assert(std::adjacent_find(m_Sprites.begin(), m_Sprites.end(),
                              [](const Sprite& a, const Sprite& b) { return a.name == b.name; }) == m_Sprites.end() &&
           "sprite names in an atlas must be unique");
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    const auto it = std::lower_bound(m_Sprites.begin(), m_Sprites.end(), name,
                                     [](const Sprite& s, std::string_view n) { return s.name < n; });
    // The search gives the first name not below the one asked for: with "a" and "c", "b" lands on
    // "c", hence the comparison. The pointer must not outlive the atlas.
    return it != m_Sprites.end() && it->name == name ? &*it : nullptr;
}

}  // namespace engine
