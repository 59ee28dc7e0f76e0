// Shapes drawn in code instead of shipped art: white images whose alpha holds the shape with a
// one-pixel soft edge, so a tint gives them any colour.
#pragma once

#include "runtime/engine/render/RgbaImage.h"

namespace engine {

// A disc filling a diameter x diameter image.
RgbaImage MakeCircleImage(int diameter);
// A square of side x side pixels with corners rounded to cornerRadius pixels (0 = sharp corners).
RgbaImage MakeRoundedSquareImage(int side, int cornerRadius);

}  // namespace engine
