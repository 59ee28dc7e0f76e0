// Sprite texture coordinates (top-left pixel rows turned into bottom-left UVs) and border fitting.
#include "runtime/engine/ui/internal/ImageGeometry.h"

namespace engine::detail {
namespace {

// Turns pixel edges into texture coordinates and shrinks borders that do not fit. Both lookups
// share this conversion, which flips the vertical axis: in a texture 100 high, rows 10 to 30
// become 0.7 to 0.9. An empty texture size yields the default box instead of a division by zero.
UvBox PixelBoxToUv(const Sprite& sprite, float left, float top, float right, float bottom) {
    if (sprite.textureSize.IsEmpty()) return {};
    const float width = static_cast<float>(sprite.textureSize.width);
    const float height = static_cast<float>(sprite.textureSize.height);
    return {left / width, 1.0f - bottom / height, right / width, 1.0f - top / height};
}

}  // namespace

UvBox OuterUv(const Sprite& sprite) {
    const PixelRect& r = sprite.rect;
    return PixelBoxToUv(sprite, static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
                        static_cast<float>(r.y + r.height));
}

UvBox InnerUv(const Sprite& sprite) {
    const PixelRect& r = sprite.rect;
    const SpriteBorder& b = sprite.border;
    return PixelBoxToUv(sprite, static_cast<float>(r.x) + b.left, static_cast<float>(r.y) + b.top,
                        static_cast<float>(r.x + r.width) - b.right, static_cast<float>(r.y + r.height) - b.bottom);
}

SpriteBorder FitBorders(SpriteBorder border, Vector2 size) {
    const float horizontal = border.left + border.right;
    // With borders 30 and 10 in a width of 20 the ratio is 0.5, giving 15 and 5. The zero test
    // prevents dividing by zero when a negative size meets borders that sum to zero.
    if (size.x < horizontal && horizontal != 0.0f) {
        const float ratio = size.x / horizontal;
        border.left *= ratio;
        border.right *= ratio;
    }
    const float vertical = border.bottom + border.top;
    if (size.y < vertical && vertical != 0.0f) {
        const float ratio = size.y / vertical;
        border.bottom *= ratio;
        border.top *= ratio;
    }
    return border;
}

}  // namespace engine::detail
