// Shape images from signed distances: coverage = distance to the edge measured at each pixel centre,
// clamped to one pixel, gives an anti-aliased outline.
#include "runtime/engine/render/ProceduralImages.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Fills a side x side image from a signed distance (pixels, negative inside) of the pixel centre,
// given relative to the image's middle.
template <class Distance>
RgbaImage MakeShapeImage(int side, Distance distance) {
    assert(side > 0);
    RgbaImage image;
    image.Resize({side, side});
    const float half = side * 0.5f;
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float coverage = std::clamp(0.5f - distance(x + 0.5f - half, y + 0.5f - half), 0.0f, 1.0f);
            out[0] = out[1] = out[2] = 255;
            out[3] = static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
            out += 4;
        }
    }
    return image;
}

}  // namespace

RgbaImage MakeCircleImage(int diameter) {
    const float radius = diameter * 0.5f;
    return MakeShapeImage(diameter, [radius](float x, float y) { return std::sqrt(x * x + y * y) - radius; });
}

RgbaImage MakeRoundedSquareImage(int side, int cornerRadius) {
    const float half = side * 0.5f;
    const float r = static_cast<float>(std::clamp(cornerRadius, 0, side / 2));
    return MakeShapeImage(side, [half, r](float x, float y) {
        // Distance to a square shrunk by r, minus r: rounded corners, straight sides.
        const float qx = std::abs(x) - (half - r);
        const float qy = std::abs(y) - (half - r);
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        const float inside = std::min(std::max(qx, qy), 0.0f);
        return outside + inside - r;
    });
}

}  // namespace engine
