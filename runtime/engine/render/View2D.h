// A 2D view: which world point sits at the middle of the output and how many output pixels a world
// unit covers. World y points up, pixel y points down; (0, 0) is the output's top-left pixel corner.
#pragma once

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/RenderTypes.h"

namespace engine {

struct View2D {
    Vector2 center;                    // world units; shown at the middle of the output
    float pixelsPerUnit = 100.0f;      // zoom: output pixels per world unit, > 0
    PixelSize outputSize{1280, 720};   // pixels

    constexpr Vector2 WorldToPixel(Vector2 world) const {
        return {(world.x - center.x) * pixelsPerUnit + outputSize.width * 0.5f,
                outputSize.height * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    constexpr Vector2 PixelToWorld(Vector2 pixel) const {
        return {center.x + (pixel.x - outputSize.width * 0.5f) / pixelsPerUnit,
                center.y + (outputSize.height * 0.5f - pixel.y) / pixelsPerUnit};
    }
};

}  // namespace engine
