// Distance functions (exact where cheap, the usual approximation for ellipses) and the paints.
#include "tools/artgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {
namespace {

// Turns drawing parameters into closures: a shape function returns a callable that gives the
// signed distance of a point to an edge, negative inside, and a paint function returns one that
// gives a colour. Parameters are captured by value, so a result owns what it needs and outlives
// the call that built it. The combinators wrap closures in further closures, so a composed shape
// is evaluated as nested calls for every point asked. Star ends in Polygon and Digit in a union of
// Capsules.
float Length(float x, float y) { return std::sqrt(x * x + y * y); }
float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

}  // namespace

Distance Circle(Point c, float radius) {
    return [=](Point p) { return Length(p.x - c.x, p.y - c.y) - radius; };
}

Distance Ellipse(Point c, float rx, float ry) {
    return [=](Point p) {
        const float dx = (p.x - c.x) / rx;
        const float dy = (p.y - c.y) / ry;
        const float k = Length(dx, dy);
        // Scaled distance, corrected by the gradient length: good near the edge, which is all AA needs.
        const float gradient = Length(dx / rx, dy / ry);
        // On an axis this is exact: with rx 10, ry 5 and a point 12 to the right, k is 1.2,
        // gradient 0.12, and 0.2 * 1.2 / 0.12 gives 2. At the centre k and gradient are both 0, so
        // the smaller radius stands in.
        return k > 0.0f ? (k - 1.0f) * k / std::max(gradient, 1e-6f) : -std::min(rx, ry);
    };
}

Distance RoundedBox(Point c, float hw, float hh, float radius) {
    return [=](Point p) {
        // The absolute values fold the four quadrants into one, and qx, qy are measured from the
        // centre of the corner arc. With hw 10, hh 6, radius 2 and a point 13 to the right, qx is
        // 5 and qy is -4, giving 5 + 0 - 2 = 3.
        const float qx = std::abs(p.x - c.x) - hw + radius;
        const float qy = std::abs(p.y - c.y) - hh + radius;
        return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Distance Capsule(Point a, Point b, float radius) {
    return [=](Point p) {
        const float px = p.x - a.x, py = p.y - a.y, bx = b.x - a.x, by = b.y - a.y;
        const float lengthSquared = bx * bx + by * by;
        // h is how far along the segment the nearest point lies; clamping it makes the ends round.
        // When a equals b the capsule becomes a circle instead of dividing by zero.
        const float h = lengthSquared > 0.0f ? std::clamp((px * bx + py * by) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        return Length(px - bx * h, py - by * h) - radius;
    };
}

Distance Polygon(std::vector<Point> v) {
    return [v = std::move(v)](Point p) {
        // The list must not be empty and neighbouring points must differ, as an edge's squared
        // length is a divisor below. d stays squared until the return, which saves a root per
        // edge.
        float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
        float sign = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = p.x - v[i].x, wy = p.y - v[i].y;
            const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float bx = wx - ex * h, by = wy - ey * h;
            d = std::min(d, bx * bx + by * by);
            // Each edge that crosses the point's height to its right flips the sign, so an odd
            // number of crossings means inside, for either winding. Pairing >= with < keeps a
            // vertex at exactly that height from being counted twice.
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = ex * wy> ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Distance Star(Point c, float outer, float inner, int points) {
    std::vector<Point> v;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate: 5 points give 10 vertices 36 degrees apart, an outer one at
        // -90 (straight up), then an inner one at -54. points must be positive, as Polygon needs
        // vertices.
        const float angle = Radians(-90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points));
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    return Polygon(std::move(v));
}

Distance Arc(Point c, float radius, float thickness, float fromDegrees, float toDegrees) {
    const float a0 = Radians(fromDegrees), a1 = Radians(toDegrees);
    const Point e0{c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)};
    const Point e1{c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)};
    const float half = thickness * 0.5f;
    return [=](Point p) {
        // atan2 yields -180 to 180 degrees, so the angle is raised by full turns until it reaches
        // the start. For an arc from 135 to 405, straight up (-90) becomes 270 and counts as
        // inside. Angles are not lowered, so fromDegrees must be at least -180.
        float angle = std::atan2(p.y - c.y, p.x - c.x);
        while (angle < a0) angle += 2.0f * std::numbers::pi_v<float>;
        if (angle <= a1) return std::abs(Length(p.x - c.x, p.y - c.y) - radius) - half;
        // Beyond the range the nearer end point decides, which gives round caps reaching half the
        // thickness past each end.
        return std::min(Length(p.x - e0.x, p.y - e0.y), Length(p.x - e1.x, p.y - e1.y)) - half;
    };
}

Distance Outline(Distance shape, float thickness) {
    return [=](Point p) { return std::abs(shape(p)) - thickness * 0.5f; };
}
Distance Grow(Distance shape, float amount) {
    return [=](Point p) { return shape(p) - amount; };
}
Distance Union(Distance a, Distance b) {
    return [=](Point p) { return std::min(a(p), b(p)); };
}
Distance Subtract(Distance shape, Distance hole) {
    // Negating the hole swaps its inside and outside, so max keeps points that are in the shape
    // and not in the hole.
    return [=](Point p) { return std::max(shape(p), -hole(p)); };
}
Distance Intersect(Distance a, Distance b) {
    return [=](Point p) { return std::max(a(p), b(p)); };
}
Distance Moved(Distance shape, float dx, float dy) {
    // The sample point moves the opposite way: with dx 5, a query at x 5 reads the shape at x 0.
    return [=](Point p) { return shape({p.x - dx, p.y - dy}); };
}

Paint Solid(Rgba colour) {
    return [=](Point) { return colour; };
}
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](Point p) { return Mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}
Paint Radial(Point c, float radius, Rgba inner, Rgba outer) {
    return [=](Point p) { return Mix(inner, outer, std::clamp(Length(p.x - c.x, p.y - c.y) / radius, 0.0f, 1.0f)); };
}

Distance Digit(char digit, float left, float top, float width, float height, float stroke) {
    // Segments a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
    static constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // Bit s lights the stroke in ends[s]. A character outside '0'..'9' gets bit 6 alone, the
    // middle bar, and so draws as a dash.
    const unsigned char lit = digit >= '0' && digit <= '9' ? kSegments[digit - '0'] : 0x40;
    const float r = stroke * 0.5f;
    // The stroke centres are inset by r so that the round caps stay inside the box.
    const float x0 = left + r, x1 = left + width - r;
    const float y0 = top + r, y1 = top + height * 0.5f, y2 = top + height - r;
    const Point ends[7][2] = {{{x0, y0}, {x1, y0}}, {{x1, y0}, {x1, y1}}, {{x1, y1}, {x1, y2}}, {{x0, y2}, {x1, y2}},
                              {{x0, y1}, {x0, y2}}, {{x0, y0}, {x0, y1}}, {{x0, y1}, {x1, y1}}};
    // A shape infinitely far off for practical purposes, so the first Union simply yields the
    // first lit segment.
    Distance shape = [](Point) { return 1e9f; };
    for (int s = 0; s < 7; ++s)
        if (lit & (1u << s)) shape = Union(shape, Capsule(ends[s][0], ends[s][1], r));
    return shape;
}

}  // namespace artgen
