// Each glyph is a few distance shapes in fractions of its box; shared shading: a dark outline, the
// body in a top-to-bottom gradient, sometimes a highlight.
#include "tools/artgen/Glyphs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

// Paints one named icon by looking its name up in a table of small drawing functions and handing
// the match a Pen, which bundles the canvas, a square box, the main colour and the variant. The
// functions build shapes as signed distances, negative inside, and paint them through the Pen.
// Later fills land on top of earlier ones, so the order of calls inside a glyph decides what
// covers what. The table is built on first use and also supplies the name list, so a new entry
// becomes drawable and listed at once.
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Drawing context for one glyph. At places a point by fractions of the box while Len scales a
// length by the box size; the two agree because DrawGlyph passes a square box. The canvas is held
// by reference, so a Pen must not outlive it.
struct Pen {
    Canvas& canvas;
    Box box;
    Rgba colour;
    int variant;

    Point At(float u, float v) const { return box.At(u, v); }
    float Len(float f) const { return box.Size() * f; }
    // The shape with a dark outline and a shaded body.
    void Body(const Distance& shape, Rgba c) const {
        // The outline is the same shape grown by 3.5% of the box. It goes down first so that the
        // body covers all but its rim; in the other order it would hide the body.
        canvas.Fill(Grow(shape, Len(0.035f)), Darker(c, 0.55f));
        // The gradient spans the whole box rather than the shape, so parts of one colour painted
        // by separate Body calls have matching shades at the same height.
        canvas.Fill(shape, Vertical(Lighter(c, 0.3f), Darker(c, 0.15f), box.y, box.y + box.height));
    }
    void Body(const Distance& shape) const { Body(shape, colour); }
    void Flat(const Distance& shape, Rgba c) const { canvas.Fill(shape, c); }
    // `width` is the full stroke, but Capsule takes a radius, hence the half: 0.14 in a box of
    // size 100 gives radius 7. The round ends reach that far beyond the two points.
    Distance Line(float u0, float v0, float u1, float v1, float width) const {
        return Capsule(At(u0, v0), At(u1, v1), Len(width * 0.5f));
    }
};

using GlyphDraw = std::function<void(const Pen&)>;

// Works in pixels, unlike most helpers here, so one routine serves the single coin and the small
// ones of a stack. The marks scale with r, except for the inner ring's thickness, which follows
// the box.
void Coin(const Pen& pen, Point c, float r) {
    pen.Body(Circle(c, r));
    pen.Flat(Outline(Circle(c, r * 0.72f), pen.Len(0.03f)), Darker(pen.colour, 0.3f));
    pen.Flat(Capsule({c.x, c.y - r * 0.38f}, {c.x, c.y + r * 0.38f}, r * 0.12f), Darker(pen.colour, 0.3f));
    pen.Flat(Ellipse({c.x - r * 0.4f, c.y - r * 0.45f}, r * 0.22f, r * 0.13f), WithAlpha(kWhite, 0.55f));
}

// Two circles over a triangle that points down. The triangle's upper corners, 0.355 * s from the
// middle, lie where the circles cross height v: 0.17 + sqrt(0.2² - 0.08²) is about 0.353. Changing
// a radius or offset alone would leave a notch or a step there.
Distance Heart(const Pen& pen, float u, float v, float s) {
    return Union(Union(Circle(pen.At(u - 0.17f * s, v - 0.08f * s), pen.Len(0.2f * s)),
                       Circle(pen.At(u + 0.17f * s, v - 0.08f * s), pen.Len(0.2f * s))),
                 Polygon({pen.At(u - 0.355f * s, v), pen.At(u + 0.355f * s, v), pen.At(u, v + 0.36f * s)}));
}

void Number(const Pen& pen, int value, Box area, Rgba c) {
    // Negative values are drawn as 0, so there is at least one digit and the division below cannot
    // be by zero.
    const std::string digits = std::to_string(std::max(value, 0));
    const float w = area.width / static_cast<float>(digits.size());
    // The stroke follows the narrower limit. With "12" in an area 50 wide and 56 high, w is 25 and
    // the stroke is min(5, 8.96) = 5, so longer numbers get thinner lines as well as narrower
    // digits.
    const float stroke = std::min(w * 0.2f, area.height * 0.16f);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A digit takes the middle 76% of its slot, with 12% free on both sides. For w = 25 that
        // is a cell 19 wide, starting 3 into the slot.
        const Box cell{area.x + w * static_cast<float>(i) + w * 0.12f, area.y, w * 0.76f, area.height};
        const Distance digit = Digit(digits[i], cell.x, cell.y, cell.width, cell.height, stroke);
        pen.Flat(Grow(digit, stroke * 0.35f), Darker(c, 0.7f));
        pen.Flat(digit, c);
    }
}

// Built once, on the first call, and returned by reference, so iterators from separate calls
// belong to the same map. std::less<> lets find take a string_view without making a std::string.
const std::map<std::string, GlyphDraw, std::less<>>& Glyphs() {
    static const std::map<std::string, GlyphDraw, std::less<>> glyphs = {
        {"coin", [](const Pen& p) { Coin(p, p.At(0.5f, 0.5f), p.Len(0.4f)); }},
        {"coins",  // a stack of `variant` coins (1..7)
         [](const Pen& p) {
             // A count outside the range is pulled into it: 0 still shows one coin, and 20 shows
             // seven. The seventh sits at v = 0.34 and its top reaches 0.08, which is about all
             // the box has room for.
             const int count = std::clamp(p.variant, 1, 7);
             for (int i = 0; i < count; ++i) {
                 // The bottom coin is centred, odd ones shift right and even ones left. Three
                 // coins sit at (0.5, 0.64), (0.58, 0.59) and (0.42, 0.54), painted from the
                 // bottom up so that the higher ones overlap the lower.
                 const float u = 0.5f + (i == 0 ? 0.0f : (i % 2 == 0 ? -0.08f : 0.08f));
                 Coin(p, p.At(u, 0.64f - 0.05f * static_cast<float>(i)), p.Len(0.26f));
             }
         }},
        {"ticket",
         [](const Pen& p) {
             Distance ticket = RoundedBox(p.At(0.5f, 0.5f), p.Len(0.42f), p.Len(0.26f), p.Len(0.06f));
             // The notches are centred on the ticket's side edges, 0.5 - 0.42 = 0.08 and 0.5 +
             // 0.42 = 0.92. They are cut before Body runs so that the outline follows them.
             ticket = Subtract(ticket, Circle(p.At(0.08f, 0.5f), p.Len(0.09f)));
             ticket = Subtract(ticket, Circle(p.At(0.92f, 0.5f), p.Len(0.09f)));
             p.Body(ticket);
             for (int i = 0; i < 4; ++i) {
                 // The dashes start at 0.33, 0.44, 0.55 and 0.66 and are 0.05 long, so the
                 // perforation stays inside the ticket, which spans 0.24 to 0.76.
                 const float v = 0.33f + 0.11f * static_cast<float>(i);
                 p.Flat(p.Line(0.66f, v, 0.66f, v + 0.05f, 0.035f), Darker(p.colour, 0.4f));
             }
             p.Flat(Star(p.At(0.38f, 0.5f), p.Len(0.13f), p.Len(0.06f), 5), Lighter(p.colour, 0.7f));
         }},
        {"lock",
         [](const Pen& p) {
             // Angles turn from right towards down, because y grows downwards, so 180 to 360 is
             // the upper half of the circle. The two legs below stand at 0.5 - 0.2 and 0.5 + 0.2,
             // under the ends of this arc.
             p.Body(Arc(p.At(0.5f, 0.42f), p.Len(0.2f), p.Len(0.09f), 180.0f, 360.0f), Lighter(p.colour, 0.5f));
             p.Body(p.Line(0.3f, 0.42f, 0.3f, 0.5f, 0.09f), Lighter(p.colour, 0.5f));
             p.Body(p.Line(0.7f, 0.42f, 0.7f, 0.5f, 0.09f), Lighter(p.colour, 0.5f));
             // The case comes after the shackle and hides the lower ends of its legs.
             p.Body(RoundedBox(p.At(0.5f, 0.66f), p.Len(0.3f), p.Len(0.22f), p.Len(0.06f)));
             p.Flat(Circle(p.At(0.5f, 0.62f), p.Len(0.06f)), Darker(p.colour, 0.6f));
             p.Flat(p.Line(0.5f, 0.62f, 0.5f, 0.74f, 0.05f), Darker(p.colour, 0.6f));
         }},
        {"star", [](const Pen& p) { p.Body(Star(p.At(0.5f, 0.54f), p.Len(0.45f), p.Len(0.2f), 5)); }},
        {"star_empty",
         [](const Pen& p) {
             // Same centre and radii as "star", and the same outline growth and shade as Body, so
             // an empty and a full star can swap places without a jump. Keep the two in step.
             const Distance star = Star(p.At(0.5f, 0.54f), p.Len(0.45f), p.Len(0.2f), 5);
             p.Flat(Grow(star, p.Len(0.035f)), Darker(p.colour, 0.55f));
             // Shrinking the inside by 0.04 leaves a dark rim 0.075 wide, counted with the 0.035
             // of growth. The middle is filled with a darker shade, not left open.
             p.Flat(Grow(star, -p.Len(0.04f)), Darker(p.colour, 0.2f));
         }},
        {"check",
         [](const Pen& p) {
             // Both strokes go into one Union so that they share one outline. Two Body calls would
             // draw the second stroke's dark edge across the joint.
             p.Body(Union(p.Line(0.2f, 0.52f, 0.42f, 0.74f, 0.14f), p.Line(0.42f, 0.74f, 0.8f, 0.28f, 0.14f)));
         }},
        {"cross",
         [](const Pen& p) {
             p.Body(Union(p.Line(0.25f, 0.25f, 0.75f, 0.75f, 0.15f), p.Line(0.25f, 0.75f, 0.75f, 0.25f, 0.15f)));
         }},
        {"snowflake",  // six arms with a pair of twigs each
         [](const Pen& p) {
             const Point c = p.At(0.5f, 0.5f);
             Distance flake = Circle(c, p.Len(0.07f));
             for (int arm = 0; arm < 6; ++arm) {
                 const float a = static_cast<float>(arm) * std::numbers::pi_v<float> / 3.0f;
                 const float dx = std::cos(a), dy = std::sin(a);
                 const auto along = [&](float f) { return Point{c.x + dx * p.Len(f), c.y + dy * p.Len(f)}; };
                 flake = Union(flake, Capsule(c, along(0.4f), p.Len(0.035f)));
                 for (const float side : {-1.0f, 1.0f}) {
                     // The twigs leave the arm at 0.24 of the box, a little over halfway out, and
                     // turn 0.7 radians (about 40 degrees) to either side of it.
                     const float b = a + side * 0.7f;
                     const Point root = along(0.24f);
                     flake = Union(flake, Capsule(root, {root.x + std::cos(b) * p.Len(0.13f),
                                                         root.y + std::sin(b) * p.Len(0.13f)}, p.Len(0.03f)));
                 }
             }
             // Painted once after all arms are joined, so no arm or twig shows an outline across
             // another.
             p.Body(flake);
         }},
        {"plus",
         [](const Pen& p) {
             p.Body(Union(p.Line(0.5f, 0.2f, 0.5f, 0.8f, 0.16f), p.Line(0.2f, 0.5f, 0.8f, 0.5f, 0.16f)));
         }},
        {"minus", [](const Pen& p) { p.Body(p.Line(0.2f, 0.5f, 0.8f, 0.5f, 0.16f)); }},
        {"heart", [](const Pen& p) { p.Body(Heart(p, 0.5f, 0.48f, 1.0f)); }},
        {"gear",
         [](const Pen& p) {
             Distance gear = Circle(p.At(0.5f, 0.5f), p.Len(0.3f));
             for (int i = 0; i < 8; ++i) {
                 const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
                 // A tooth is a thick stroke from the centre, one every 45 degrees. Its round end
                 // reaches 0.38 + 0.07 = 0.45, against 0.3 for the wheel itself.
                 gear = Union(gear, p.Line(0.5f, 0.5f, 0.5f + 0.38f * std::cos(a), 0.5f + 0.38f * std::sin(a), 0.14f));
             }
             // The hole has to be cut last, since the tooth strokes start at the centre and would
             // fill it again.
             p.Body(Subtract(gear, Circle(p.At(0.5f, 0.5f), p.Len(0.12f))));
         }},
        {"sound",
         [](const Pen& p) {
             p.Body(Polygon({p.At(0.15f, 0.38f), p.At(0.32f, 0.38f), p.At(0.52f, 0.2f), p.At(0.52f, 0.8f),
                             p.At(0.32f, 0.62f), p.At(0.15f, 0.62f)}));
             // Zero degrees points right, so -50 to 50 opens the sound waves away from the
             // speaker. Both share the speaker's front edge, u = 0.52, as their centre.
             p.Body(Arc(p.At(0.52f, 0.5f), p.Len(0.16f), p.Len(0.07f), -50.0f, 50.0f));
             p.Body(Arc(p.At(0.52f, 0.5f), p.Len(0.3f), p.Len(0.07f), -50.0f, 50.0f));
         }},
        {"music",
         [](const Pen& p) {
             p.Body(Union(
                 Union(Ellipse(p.At(0.34f, 0.74f), p.Len(0.13f), p.Len(0.1f)),
                       Ellipse(p.At(0.72f, 0.66f), p.Len(0.13f), p.Len(0.1f))),
                 Union(Union(p.Line(0.45f, 0.74f, 0.45f, 0.22f, 0.07f), p.Line(0.83f, 0.66f, 0.83f, 0.16f, 0.07f)),
                       p.Line(0.45f, 0.22f, 0.83f, 0.16f, 0.1f))));
         }},
        {"vibrate",
         [](const Pen& p) {
             p.Body(RoundedBox(p.At(0.5f, 0.5f), p.Len(0.16f), p.Len(0.3f), p.Len(0.05f)));
             p.Flat(RoundedBox(p.At(0.5f, 0.48f), p.Len(0.11f), p.Len(0.22f), p.Len(0.02f)), Lighter(p.colour, 0.7f));
             for (const float side : {-1.0f, 1.0f}) {
                 // Mirrors the zigzag about the middle: u and u2 are 0.23 and 0.14 on the left,
                 // 0.77 and 0.86 on the right.
                 const float u = 0.5f + side * 0.27f, u2 = 0.5f + side * 0.36f;
                 p.Body(Union(p.Line(u, 0.3f, u2, 0.4f, 0.05f),
                              Union(p.Line(u2, 0.4f, u, 0.5f, 0.05f),
                                    Union(p.Line(u, 0.5f, u2, 0.6f, 0.05f), p.Line(u2, 0.6f, u, 0.7f, 0.05f)))));
             }
         }},
        {"play",
         [](const Pen& p) {
             p.Body(Polygon({p.At(0.3f, 0.2f), p.At(0.82f, 0.5f), p.At(0.3f, 0.8f)}));
         }},
        {"pause",
         [](const Pen& p) {
             p.Body(Union(p.Line(0.35f, 0.25f, 0.35f, 0.75f, 0.16f), p.Line(0.65f, 0.25f, 0.65f, 0.75f, 0.16f)));
         }},
        {"home",
         [](const Pen& p) {
             p.Body(Union(Polygon({p.At(0.5f, 0.12f), p.At(0.9f, 0.48f), p.At(0.1f, 0.48f)}),
                          RoundedBox(p.At(0.5f, 0.64f), p.Len(0.28f), p.Len(0.2f), p.Len(0.03f))));
             p.Flat(RoundedBox(p.At(0.5f, 0.72f), p.Len(0.08f), p.Len(0.12f), p.Len(0.02f)), Darker(p.colour, 0.5f));
         }},
        {"ad",  // a video to watch
         [](const Pen& p) {
             p.Body(RoundedBox(p.At(0.5f, 0.5f), p.Len(0.42f), p.Len(0.3f), p.Len(0.08f)));
             p.Flat(Polygon({p.At(0.4f, 0.34f), p.At(0.66f, 0.5f), p.At(0.4f, 0.66f)}), kWhite);
         }},
        {"gift",
         [](const Pen& p) {
             p.Body(RoundedBox(p.At(0.5f, 0.66f), p.Len(0.34f), p.Len(0.22f), p.Len(0.03f)));
             p.Body(RoundedBox(p.At(0.5f, 0.4f), p.Len(0.4f), p.Len(0.08f), p.Len(0.03f)));
             const Rgba ribbon = Lighter(p.colour, 0.75f);
             // Flat and painted after the box and lid, so the ribbon runs across both without an
             // outline of its own.
             p.Flat(RoundedBox(p.At(0.5f, 0.62f), p.Len(0.06f), p.Len(0.3f), 0.0f), ribbon);
             p.Body(Union(Circle(p.At(0.4f, 0.26f), p.Len(0.09f)), Circle(p.At(0.6f, 0.26f), p.Len(0.09f))), ribbon);
         }},
        {"trophy",
         [](const Pen& p) {
             p.Body(Outline(Circle(p.At(0.24f, 0.34f), p.Len(0.12f)), p.Len(0.06f)));
             p.Body(Outline(Circle(p.At(0.76f, 0.34f), p.Len(0.12f)), p.Len(0.06f)));
             // The second shape is a half plane, negative below v = 0.2, which keeps the lower
             // half of the circle as the bowl. The handles are already painted, so the bowl covers
             // their inner parts.
             p.Body(
                 Intersect(Circle(p.At(0.5f, 0.2f), p.Len(0.32f)), [p](Point q) { return p.At(0.5f, 0.2f).y - q.y; }));
             p.Body(Union(p.Line(0.5f, 0.5f, 0.5f, 0.72f, 0.1f),
                          RoundedBox(p.At(0.5f, 0.8f), p.Len(0.2f), p.Len(0.07f), p.Len(0.02f))));
         }},
        {"crown",
         [](const Pen& p) {
             p.Body(Polygon({p.At(0.12f, 0.75f), p.At(0.12f, 0.3f), p.At(0.32f, 0.5f), p.At(0.5f, 0.2f),
                             p.At(0.68f, 0.5f), p.At(0.88f, 0.3f), p.At(0.88f, 0.75f)}));
         }},
        {"magnet",
         [](const Pen& p) {
             p.Body(Arc(p.At(0.5f, 0.45f), p.Len(0.26f), p.Len(0.16f), 0.0f, 180.0f));
             for (const float u : {0.24f, 0.76f}) {
                 // The arms stand at 0.5 - 0.26 and 0.5 + 0.26 with the arc's own width, 0.16, so
                 // they carry on from its ends.
                 p.Body(p.Line(u, 0.2f, u, 0.45f, 0.16f));
                 p.Flat(RoundedBox(p.At(u, 0.2f), p.Len(0.08f), p.Len(0.06f), 0.0f), Lighter(p.colour, 0.8f));
             }
         }},
        {"bolt",
         [](const Pen& p) {
             p.Body(Polygon({p.At(0.58f, 0.08f), p.At(0.24f, 0.56f), p.At(0.48f, 0.56f), p.At(0.4f, 0.92f),
                             p.At(0.78f, 0.4f), p.At(0.54f, 0.4f)}));
         }},
        {"shield",
         [](const Pen& p) {
             p.Body(Polygon({p.At(0.5f, 0.1f), p.At(0.85f, 0.22f), p.At(0.8f, 0.6f), p.At(0.5f, 0.9f), p.At(0.2f, 0.6f),
                             p.At(0.15f, 0.22f)}));
             p.Flat(Polygon({p.At(0.5f, 0.22f), p.At(0.72f, 0.3f), p.At(0.68f, 0.56f), p.At(0.5f, 0.76f)}),
                    WithAlpha(kWhite, 0.35f));
         }},
        {"clock",
         [](const Pen& p) {
             p.Body(Circle(p.At(0.5f, 0.5f), p.Len(0.4f)), Lighter(p.colour, 0.6f));
             p.Flat(Union(p.Line(0.5f, 0.5f, 0.5f, 0.24f, 0.07f), p.Line(0.5f, 0.5f, 0.7f, 0.58f, 0.07f)),
                    Darker(p.colour, 0.5f));
         }},
        {"speed",
         [](const Pen& p) {
             for (const float u : {0.0f, 0.28f})
                 p.Body(Union(p.Line(0.22f + u, 0.25f, 0.46f + u, 0.5f, 0.13f),
                              p.Line(0.46f + u, 0.5f, 0.22f + u, 0.75f, 0.13f)));
         }},
        {"arrow_left",
         [](const Pen& p) {
             // The mirror image of "arrow_right" (u becomes 1 - u, so 0.62 pairs with 0.38).
             // Change both together to keep them a pair.
             p.Body(Union(p.Line(0.62f, 0.2f, 0.32f, 0.5f, 0.15f), p.Line(0.32f, 0.5f, 0.62f, 0.8f, 0.15f)));
         }},
        {"arrow_right",
         [](const Pen& p) {
             p.Body(Union(p.Line(0.38f, 0.2f, 0.68f, 0.5f, 0.15f), p.Line(0.68f, 0.5f, 0.38f, 0.8f, 0.15f)));
         }},
        {"arrow_up",
         [](const Pen& p) {
             p.Body(Polygon({p.At(0.5f, 0.12f), p.At(0.86f, 0.78f), p.At(0.5f, 0.62f), p.At(0.14f, 0.78f)}));
         }},
        {"info",
         [](const Pen& p) {
             p.Body(Circle(p.At(0.5f, 0.5f), p.Len(0.42f)));
             p.Flat(Union(Circle(p.At(0.5f, 0.3f), p.Len(0.06f)), p.Line(0.5f, 0.45f, 0.5f, 0.72f, 0.1f)), kWhite);
         }},
        {"target",
         [](const Pen& p) {
             p.Body(Outline(Circle(p.At(0.5f, 0.5f), p.Len(0.32f)), p.Len(0.08f)));
             p.Body(Union(Union(p.Line(0.5f, 0.08f, 0.5f, 0.3f, 0.07f), p.Line(0.5f, 0.7f, 0.5f, 0.92f, 0.07f)),
                          Union(p.Line(0.08f, 0.5f, 0.3f, 0.5f, 0.07f), p.Line(0.7f, 0.5f, 0.92f, 0.5f, 0.07f))));
             p.Body(Circle(p.At(0.5f, 0.5f), p.Len(0.07f)));
         }},
        {"person",
         [](const Pen& p) {
             // The half plane cuts the shoulders off flat at v = 0.86. The head ends at 0.54 and
             // the shoulders start at 0.56, so the grown outlines meet and show as a dark line at
             // the neck.
             p.Body(Union(Circle(p.At(0.5f, 0.36f), p.Len(0.18f)),
                          Intersect(Ellipse(p.At(0.5f, 0.9f), p.Len(0.34f), p.Len(0.34f)),
                                    [p](Point q) { return q.y - p.At(0.5f, 0.86f).y; })));
         }},
        {"eye",
         [](const Pen& p) {
             // Where two large circles overlap they leave an almond shape: 0.86 - 0.52 = 0.34 down
             // to 0.14 + 0.52 = 0.66. The iris radius of 0.17 just exceeds half that height, so it
             // touches both lids.
             const Distance lens =
                 Intersect(Circle(p.At(0.5f, 0.86f), p.Len(0.52f)), Circle(p.At(0.5f, 0.14f), p.Len(0.52f)));
             p.Body(lens, Lighter(p.colour, 0.8f));
             p.Flat(Circle(p.At(0.5f, 0.5f), p.Len(0.17f)), p.colour);
             p.Flat(Circle(p.At(0.5f, 0.5f), p.Len(0.08f)), Darker(p.colour, 0.7f));
         }},
        {"turn",  // a U-turn arrow
         [](const Pen& p) {
             // The left end of the arc runs on into the straight leg at 0.5 - 0.24 = 0.26, and the
             // right end into the arrowhead, whose tip is at 0.5 + 0.24 = 0.74.
             p.Body(Union(Arc(p.At(0.5f, 0.45f), p.Len(0.24f), p.Len(0.12f), 180.0f, 360.0f),
                          Union(p.Line(0.26f, 0.45f, 0.26f, 0.8f, 0.12f),
                                Polygon({p.At(0.56f, 0.45f), p.At(0.92f, 0.45f), p.At(0.74f, 0.7f)}))));
         }},
        {"wheel",  // a prize wheel
         [](const Pen& p) {
             p.Body(Circle(p.At(0.5f, 0.5f), p.Len(0.42f)));
             for (int i = 0; i < 4; ++i) {
                 // Half a turn is enough, because a spoke is a full diameter: four lines at 0, 45,
                 // 90 and 135 degrees make eight sectors.
                 const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
                 const float dx = 0.38f * std::cos(a), dy = 0.38f * std::sin(a);
                 p.Flat(p.Line(0.5f - dx, 0.5f - dy, 0.5f + dx, 0.5f + dy, 0.05f), Lighter(p.colour, 0.7f));
             }
             p.Flat(Circle(p.At(0.5f, 0.5f), p.Len(0.09f)), Darker(p.colour, 0.5f));
             p.Flat(Polygon({p.At(0.42f, 0.0f), p.At(0.58f, 0.0f), p.At(0.5f, 0.16f)}), Lighter(p.colour, 0.8f));
         }},
        {"no_ads",  // the video sign, struck through
         [](const Pen& p) {
             p.Body(RoundedBox(p.At(0.5f, 0.5f), p.Len(0.4f), p.Len(0.28f), p.Len(0.08f)));
             p.Flat(Polygon({p.At(0.42f, 0.36f), p.At(0.64f, 0.5f), p.At(0.42f, 0.64f)}), kWhite);
             // Comes last and through Body, so that its dark outline sets the stroke apart from
             // the sign beneath.
             p.Body(p.Line(0.15f, 0.15f, 0.85f, 0.85f, 0.1f), Darker(p.colour, 0.6f));
         }},
        {"multiplier",  // "x" and a number
         [](const Pen& p) {
             p.Body(Union(p.Line(0.12f, 0.42f, 0.34f, 0.74f, 0.09f), p.Line(0.12f, 0.74f, 0.34f, 0.42f, 0.09f)));
             // Number takes its area in pixels, so the fractions are worked out here. The number
             // fills 0.4 to 0.9 across, clear of the "x", which ends near 0.39.
             Number(p, p.variant,
                    {p.box.x + p.box.width * 0.4f, p.box.y + p.box.height * 0.22f, p.box.width * 0.5f,
                     p.box.height * 0.56f},
                    p.colour);
         }},
        {"digit",
         [](const Pen& p) {
             Number(p, p.variant,
                    {p.box.x + p.box.width * 0.2f, p.box.y + p.box.height * 0.15f, p.box.width * 0.6f,
                     p.box.height * 0.7f},
                    p.colour);
         }},
    };
    return glyphs;
}

}  // namespace

// An unknown name leaves the canvas untouched. The variant matters to "coins", "multiplier" and
// "digit"; the other glyphs ignore it.
bool DrawGlyph(Canvas& canvas, std::string_view glyph, Box box, Rgba colour, int variant) {
    const auto it = Glyphs().find(glyph);
    if (it == Glyphs().end()) return false;
    // Squaring the box here is what lets the glyphs mix At and Len freely; in a stretched box
    // circles and corner points would drift apart.
    it->second(Pen{canvas, box.Square(), colour, variant});
    return true;
}

// The names come out in the map's sorted order, which keeps the messages built from them stable.
std::vector<std::string> GlyphNames() {
    std::vector<std::string> names;
    for (const auto& [name, draw] : Glyphs()) names.push_back(name);
    return names;
}

}  // namespace artgen
