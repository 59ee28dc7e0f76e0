// A rectangle in pixels that recipes draw into, with points given as fractions of it, so that one
// drawing scales to every sprite size.
#pragma once

#include "tools/artgen/Canvas.h"

namespace artgen {

struct Box {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // (0, 0) the top-left corner, (1, 1) the bottom-right one.
    Point At(float u, float v) const { return {x + u * width, y + v * height}; }
    Point Centre() const { return At(0.5f, 0.5f); }
    float Size() const { return width < height ? width : height; }  // the shorter side
    // A square of the shorter side's length, centred in this box.
    Box Square() const {
        const float s = Size();
        return {x + (width - s) * 0.5f, y + (height - s) * 0.5f, s, s};
    }
    Box Inset(float by) const { return {x + by, y + by, width - 2.0f * by, height - 2.0f * by}; }
};

}  // namespace artgen
