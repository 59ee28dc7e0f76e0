// What the canvas draws for the UI shader kinds that a pixel shader did: the outline around each
// glyph of a TextOutline text, and the shine band of a FlowLight image, as extra triangles.
//
// Approximations:
// - TextOutline: the glyph quads arrive enlarged by "_OutlineWidth" with their unenlarged texture box in
//   uv1 (min) and uv2 (max). Each glyph is shrunk back to its box and drawn eight times, offset by the
//   width around the compass in "_OutlineColor" (alpha times the vertex alpha), under the glyphs.
// - FlowLight: a band "_Lengthlitandlar" (fraction of the width) to each side of its centre line,
//   slanted by "_SkewRadio", fading from the centre to its edges, drawn additively over the image's
//   rectangle in "_FlowlightColor" x "_Power", textured as the image so only its opaque pixels shine.
//   Its centre sweeps left to right once per 5 / "_MoveSpeed" seconds of "_MoveTime". "_WidthRate",
//   "_HeightRate", "_XOffset", "_YOffset" map the rectangle onto the sprite's part of the texture
//   (bottom-left origin). The shader's soft band widths ("_LargeWidth", "_LittleWidth") are not drawn.
#pragma once

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/ui/VertexHelper.h"

namespace engine::detail {

// `out` (cleared) gets the outline copies of every triangle of `mesh`, then the glyphs themselves.
void BuildTextOutline(const VertexHelper& mesh, const Material& material, VertexHelper& out);

// `out` (cleared) gets the shine band over `rect` (local space) for the material's current time; a
// band outside the rectangle is squeezed onto its edge (nothing shows).
void BuildFlowLightBand(const Rect& rect, const Material& material, VertexHelper& out);

}  // namespace engine::detail
