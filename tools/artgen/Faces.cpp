// Eyes: seven shapes x three pupil sizes x four spacings; mouths: eight shapes x three widths x two
// line weights.
#include "tools/artgen/Faces.h"

#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kInk{0.08f, 0.07f, 0.1f, 1.0f};
constexpr Rgba kMouthInside{0.45f, 0.06f, 0.1f, 1.0f};
constexpr Rgba kTongue{0.98f, 0.45f, 0.55f, 1.0f};

// Paints from back to front, each layer covering the last: ink outline, white, iris, highlight,
// then the lid. Shapes 4 and 6 are line drawings that return early and use neither the iris colour
// nor the pupil scale.
void DrawOneEye(Canvas& canvas, Point c, float r, int shape, float pupilScale, Rgba iris, bool left) {
    const float outline = r * 0.14f;
    switch (shape) {
        case 4:  // happy: a closed arc
            canvas.Fill(Arc({c.x, c.y + r * 0.35f}, r * 0.7f, outline * 1.6f, 200.0f, 340.0f), kInk);
            return;
        case 6:  // dazed: a cross
            canvas.Fill(Union(Capsule({c.x - r * 0.6f, c.y - r * 0.6f}, {c.x + r * 0.6f, c.y + r * 0.6f}, outline),
                              Capsule({c.x - r * 0.6f, c.y + r * 0.6f}, {c.x + r * 0.6f, c.y - r * 0.6f}, outline)),
                        kInk);
            return;
        default: break;
    }
    // Shape 1 is a tall oval, three quarters as wide as high; the remaining shapes start from a
    // circle.
    const Distance white = shape == 1 ? Ellipse(c, r * 0.75f, r) : Circle(c, r);
    // The grown shape goes down first, so the white on top leaves only a rim of ink.
    canvas.Fill(Grow(white, outline), kInk);
    canvas.Fill(white, kWhite);
    const float pr = r * pupilScale;
    // The offset is the same for both eyes, not mirrored, so they look the same way.
    const Point pupil{c.x + r * 0.08f, c.y + r * 0.1f};
    if (shape == 5) {  // starry
        canvas.Fill(Star(pupil, pr * 1.25f, pr * 0.55f, 5), iris);
    } else {
        canvas.Fill(Circle(pupil, pr), Radial(pupil, pr, Lighter(iris, 0.2f), Darker(iris, 0.3f)));
        // The ink core covers the middle 55% of the iris; the starry eye has none.
        canvas.Fill(Circle(pupil, pr * 0.55f), kInk);
    }
    canvas.Fill(Circle({pupil.x - pr * 0.35f, pupil.y - pr * 0.4f}, pr * 0.28f), kWhite);
    if (shape == 2) {  // sleepy: the upper lid is down
        // The added function is negative above the eye's centre, as y runs down, so the ink fills
        // the upper half. It must come after the pupil and highlight to hide them there.
        canvas.Fill(Intersect(Grow(white, outline), [c](Point p) { return p.y - c.y; }), kInk);
    } else if (shape == 3) {  // angry: slanted lids, towards the nose
        // The nose lies to the right of the left eye and to the left of the right one. For a left
        // eye at (0, 0) with r = 10 the lid is the triangle (-13, -13), (13, -13), (13, -1),
        // lowest on the nose side.
        const float inner = left ? 1.0f : -1.0f;
        canvas.Fill(Intersect(Grow(white, outline), Polygon({{c.x - r * 1.3f, c.y - r * 1.3f},
                                                             {c.x + r * 1.3f, c.y - r * 1.3f},
                                                             {c.x + r * 1.3f * inner, c.y - r * 0.1f}})),
                    kInk);
    }
}

}  // namespace

// The variant is read as digits of mixed base 7, 3, 4, so the 84 looks repeat after that. Variant
// 30 gives shape 2, pupil 0.55 (30 / 7 = 4, 4 % 3 = 1) and spacing 0.28 (30 / 21 = 1). It must not
// be negative, as the remainders index the arrays.
void DrawEyes(Canvas& canvas, Box box, int variant, Rgba iris) {
    constexpr float kPupils[3] = {0.42f, 0.55f, 0.3f};
    constexpr float kSpacings[4] = {0.25f, 0.28f, 0.22f, 0.31f};
    const int shape = variant % 7;
    const float pupil = kPupils[(variant / 7) % 3];
    const float spacing = kSpacings[(variant / 21) % 4];
    // The tighter of two limits: the box's height, or 90% of the distance from an eye's centre to
    // the box's side. In a 64 x 64 box with spacing 0.25 that is min(26.9, 14.4) = 14.4.
    const float r = std::min(box.height * 0.42f, box.width * (0.5f - spacing) * 0.9f);
    for (const bool left : {true, false}) {
        const Point c = box.At(left ? 0.5f - spacing : 0.5f + spacing, 0.5f);
        DrawOneEye(canvas, c, r, shape, pupil, iris, left);
    }
}

// Splits the variant as DrawEyes does, with bases 8, 3, 2, for 48 looks. Variant 29 gives shape 5,
// width 0.36 (29 / 8 = 3, 3 % 3 = 0) and the heavier line (29 / 24 = 1). It must not be negative
// here either.
void DrawMouth(Canvas& canvas, Box box, int variant, Rgba lip) {
    constexpr float kWidths[3] = {0.36f, 0.44f, 0.28f};
    const int shape = variant % 8;
    const float half = box.width * kWidths[(variant / 8) % 3];
    const float line = box.height * ((variant / 24) % 2 == 0 ? 0.12f : 0.17f);
    const Point c = box.Centre();
    switch (shape) {
        case 0:  // smile
            canvas.Fill(Arc({c.x, c.y - half * 0.6f}, half, line, 30.0f, 150.0f), lip);
            break;
        case 1: {  // open laugh
            // The second function is negative below a line through the circle's centre, so only
            // the lower half stays: a flat top and a round bottom.
            const Distance open = Intersect(Circle({c.x, c.y - box.height * 0.2f}, half * 0.85f),
                                            [c, box](Point p) { return c.y - box.height * 0.2f - p.y; });
            canvas.Fill(Grow(open, line * 0.5f), lip);
            canvas.Fill(open, kMouthInside);
            // Cut by the mouth's own shape, so the tongue cannot spill over the lip.
            canvas.Fill(Intersect(open, Circle({c.x, c.y + box.height * 0.45f}, half * 0.45f)), kTongue);
            break;
        }
        case 2: {  // surprised
            const Distance o = Ellipse(c, half * 0.35f, box.height * 0.32f);
            canvas.Fill(Grow(o, line * 0.5f), lip);
            canvas.Fill(o, kMouthInside);
            break;
        }
        case 3:  // flat
            canvas.Fill(Capsule({c.x - half * 0.7f, c.y}, {c.x + half * 0.7f, c.y}, line * 0.5f), lip);
            break;
        case 4:  // wavy
            canvas.Fill(Union(Arc({c.x - half * 0.5f, c.y}, half * 0.5f, line, 200.0f, 340.0f),
                              Arc({c.x + half * 0.5f, c.y}, half * 0.5f, line, 20.0f, 160.0f)),
                        lip);
            break;
        case 5: {  // grin with teeth
            const Distance teeth = RoundedBox(c, half * 0.8f, box.height * 0.22f, box.height * 0.15f);
            canvas.Fill(Grow(teeth, line * 0.5f), lip);
            canvas.Fill(teeth, kWhite);
            // Three upright lines part the white area into four teeth.
            for (const float u : {-0.4f, 0.0f, 0.4f})
                canvas.Fill(Capsule({c.x + half * u, c.y - box.height * 0.2f},
                                    {c.x + half * u, c.y + box.height * 0.2f}, line * 0.25f),
                            lip);
            break;
        }
        case 6:  // tongue out
            // Only the half of the circle below the mouth line is kept; the lip is drawn
            // afterwards, so it covers the tongue's straight top edge.
            canvas.Fill(Intersect(Circle({c.x + half * 0.25f, c.y}, half * 0.3f), [c](Point p) { return c.y - p.y; }),
                        kTongue);
            canvas.Fill(Capsule({c.x - half * 0.7f, c.y}, {c.x + half * 0.7f, c.y}, line * 0.5f), lip);
            break;
        // Takes the last remainder, 7.
        default:  // fangs
            canvas.Fill(Polygon({{c.x - half * 0.45f, c.y - line},
                                 {c.x - half * 0.25f, c.y - line},
                                 {c.x - half * 0.35f, c.y + box.height * 0.3f}}),
                        kWhite);
            canvas.Fill(Polygon({{c.x + half * 0.25f, c.y - line},
                                 {c.x + half * 0.45f, c.y - line},
                                 {c.x + half * 0.35f, c.y + box.height * 0.3f}}),
                        kWhite);
            // Drawn after the fangs, so the lip lies over them where they meet.
            canvas.Fill(Arc({c.x, c.y - half * 0.9f}, half, line, 55.0f, 125.0f), lip);
            break;
    }
}

}  // namespace artgen
