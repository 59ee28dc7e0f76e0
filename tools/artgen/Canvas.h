// The art generator's drawing surface: shapes given as signed distance functions, filled with
// anti-aliased edges and a paint (solid or gradient), composited over what is already drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace artgen {

// Straight (not premultiplied) alpha, channels in [0, 1].
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

Rgba Mix(Rgba from, Rgba to, float t);
Rgba Lighter(Rgba c, float t);  // towards white
Rgba Darker(Rgba c, float t);   // towards black
Rgba WithAlpha(Rgba c, float a);

// Pixel coordinates: x right, y down, (0, 0) the top-left corner of the top-left pixel.
struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// Distance in pixels from a point to the shape's edge, negative inside.
using Distance = std::function<float(Point)>;
// The colour of the fill at a point.
using Paint = std::function<Rgba(Point)>;

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // Covers each pixel by how much of it lies inside the shape (one pixel of soft edge, or
    // `softness` pixels for glows) and composites the paint over it.
    void Fill(const Distance& shape, const Paint& paint, float softness = 1.0f);
    void Fill(const Distance& shape, Rgba colour, float softness = 1.0f);
    // Copies `source` in at (x, y), replacing what is there.
    void Place(const Canvas& source, int x, int y);
    // RGBA8 bytes, straight alpha, rows top to bottom.
    std::vector<std::uint8_t> ToRgba8() const;

private:
    int m_Width;
    int m_Height;
    std::vector<Rgba> m_Pixels;  // premultiplied while drawing
};

}  // namespace artgen
