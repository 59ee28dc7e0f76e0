// A picture file made into a texture of the render backend; it is also the sprite that a single
// sprite file gives (the whole picture, pivot at its centre).
#pragma once

#include <string>
#include <utility>

#include "runtime/engine/assets/Asset.h"
#include "runtime/engine/assets/AssetPaths.h"
#include "runtime/engine/render/Sprite.h"

namespace engine {

class TextureAsset final : public Asset {
public:
    static constexpr AssetType kType = AssetType::Texture;

    TextureAsset(std::string path, TextureId texture, PixelSize size)
        : Asset(std::move(path)), m_Texture(texture), m_Size(size) {}
    AssetType Type() const override { return kType; }
    TextureId TextureToRelease() const override { return m_Texture; }

    TextureId Texture() const { return m_Texture; }
    PixelSize Size() const { return m_Size; }
    // Named after the file, covering the whole texture, pivot (0.5, 0.5), 100 pixels per unit.
    Sprite WholeSprite() const {
        Sprite sprite;
        sprite.name = std::string(AssetFileStem(Path()));
        sprite.texture = m_Texture;
        sprite.textureSize = m_Size;
        sprite.rect = {0, 0, m_Size.width, m_Size.height};
        return sprite;
    }

private:
    TextureId m_Texture;
    PixelSize m_Size;
};

}  // namespace engine
