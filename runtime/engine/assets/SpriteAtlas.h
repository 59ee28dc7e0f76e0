// A sprite atlas: one texture and the named sprites cut from it. The atlas's name is its file's
// name without extension ("Snake_Body" for ".../Atlas/Snake_Body.spriteatlas").
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/assets/Asset.h"
#include "runtime/engine/render/Sprite.h"

namespace engine {

// A plain value apart from its texture, which the asset system's cached copy releases on unload:
// copies (kept by the sprite atlas manager, for one) then hand out sprites that draw nothing.
class SpriteAtlas final : public Asset {
public:
    static constexpr AssetType kType = AssetType::SpriteAtlas;

    // Each sprite's texture and texture size are set to the atlas's. Sprites are kept sorted by name;
    // names must be unique.
    SpriteAtlas(std::string path, TextureId texture, PixelSize textureSize, std::vector<Sprite> sprites);
    AssetType Type() const override { return kType; }
    TextureId TextureToRelease() const override { return m_Texture; }

    const std::string& Name() const { return m_Name; }
    TextureId Texture() const { return m_Texture; }
    PixelSize TextureSize() const { return m_TextureSize; }
    int SpriteCount() const { return static_cast<int>(m_Sprites.size()); }
    // The sprite with this name, or nullptr when the atlas has none.
    const Sprite* GetSprite(std::string_view name) const;
    // By name.
    std::span<const Sprite> Sprites() const { return m_Sprites; }

private:
    std::string m_Name;
    TextureId m_Texture;
    PixelSize m_TextureSize;
    std::vector<Sprite> m_Sprites;
};

}  // namespace engine
