// SpriteRenderer: draws a sprite on its object (pivot at the object's origin), tinted, flipped, at its
// own size or stretched, nine-sliced or tiled to a draw size, through its material and property block.
#pragma once

#include <utility>

#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/render/SpriteGeometry.h"

namespace engine {

class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : m_Sprite(std::move(sprite)) {}

    // An empty sprite draws nothing. The draw size is kept when the sprite changes.
    const Sprite& GetSprite() const { return m_Sprite; }
    // A copy assigns into the sprite held, so re-showing pooled renderers reuses its name's storage.
    void SetSprite(const Sprite& sprite) { SetShaping(m_Sprite, sprite); }
    void SetSprite(Sprite&& sprite) { SetShaping(m_Sprite, std::move(sprite)); }
    void ClearSprite() { SetShaping(m_Sprite, Sprite{}); }

    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool FlipX() const { return m_Shape.flipX; }
    void SetFlipX(bool flip) { SetShaping(m_Shape.flipX, flip); }
    bool FlipY() const { return m_Shape.flipY; }
    void SetFlipY(bool flip) { SetShaping(m_Shape.flipY, flip); }
    SpriteDrawMode DrawMode() const { return m_Shape.drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { SetShaping(m_Shape.drawMode, mode); }
    // World units at scale 1; used by the Sliced and Tiled modes.
    Vector2 Size() const { return m_Shape.size; }
    void SetSize(Vector2 size) { SetShaping(m_Shape.size, size); }

    void BuildGeometry(MeshBuffer& out, const RenderBackend& backend) override;
    bool LocalCullRect(Box2D& local) const override;

private:
    // Every setter of what LocalCullRect reads goes through here, so none can leave the render
    // world's copy of the box stale.
    template <class Field, class Value>
    void SetShaping(Field& field, Value&& value) {
        field = std::forward<Value>(value);
        ShapeChanged();
    }

    Sprite m_Sprite;
    Color m_Color = Color::White();
    SpriteShape m_Shape;
};

}  // namespace engine
