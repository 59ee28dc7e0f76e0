// The recipes, each a few shapes over the sprite's box. Snake parts face up (+y on screen is up in
// the world), so a head's eyes sit in its upper half.
#include "tools/artgen/Recipes.h"

#include <algorithm>
#include <functional>
#include <map>

#include "tools/artgen/Faces.h"
#include "tools/artgen/Glyphs.h"
#include "tools/artgen/Shapes.h"

namespace artgen {
namespace {

// Turns a sprite's spec into pixels by looking its recipe up by name and running it on a Job,
// which ties together the spec, the canvas and a box covering the sprite. A recipe layers fills
// from back to front, so the order of its steps is part of the picture. It reports success as a
// bool, where false means that the glyph named by the spec was not found; DrawSprite turns that
// into a message with the known names. Shared looks, such as the snake's ball and the nine-slice
// panel, live in helpers used by several recipes.
constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// What a recipe gets to work with. It refers to the caller's spec and canvas, so it is valid only
// while DrawSprite runs. The spec must hold at least one colour, because only the second and third
// have fallbacks.
struct Job {
    const SpriteSpec& spec;
    Canvas& canvas;
    Box box;

    Rgba Main() const { return spec.colours[0]; }
    // The second colour, or a darker shade of the first.
    Rgba Second() const { return spec.colours.size() > 1 ? spec.colours[1] : Darker(spec.colours[0], 0.4f); }
    // The third colour, or white.
    Rgba Third() const { return spec.colours.size() > 2 ? spec.colours[2] : kWhite; }
};

// false: the glyph is unknown.
using Recipe = std::function<bool(const Job&)>;

// The ball shared by "segment" and "head", so that a head matches the body behind it.
void Segment(const Job& j, Point c, float r) {
    const Rgba base = j.Main();
    // The gradient's centre lies up and to the left of the ball's, which makes the light seem to
    // come from there. Its radius of 1.3 * r lets the dark end fall near the far edge.
    j.canvas.Fill(Circle(c, r),
                  Radial({c.x - r * 0.25f, c.y - r * 0.3f}, r * 1.3f, Lighter(base, 0.45f), Darker(base, 0.2f)));
    // The rim is the ball minus a smaller ball, 8% of r thick but at least 1.5 pixels: r = 30
    // gives 2.4, r = 10 gives 1.5. The minimum keeps the rim visible on small sprites.
    j.canvas.Fill(Subtract(Circle(c, r), Circle(c, r - std::max(1.5f, r * 0.08f))), Darker(base, 0.45f));
    j.canvas.Fill(Ellipse({c.x - r * 0.32f, c.y - r * 0.4f}, r * 0.28f, r * 0.17f), WithAlpha(kWhite, 0.45f), 2.0f);
}

// A nine-slice rounded rectangle; the corner radius follows the border so the corners stay whole.
void RoundedPanel(const Job& j, Rgba fill, Rgba edge, float lift) {
    // With borders of 12 and 16 the radius is 10. The panel is inset by 1, so the curve ends 11
    // pixels in, inside the 12-pixel border that nine-slice scaling keeps unstretched.
    const float radius = std::max(2.0f, static_cast<float>(std::min(j.spec.border[0], j.spec.border[3])) - 2.0f);
    const Box b = j.box.Inset(1.0f);
    const Point c = b.Centre();
    // The height gives up `lift` so that the body and its lower copy fit the box together. With a
    // height of 62 and a lift of 5 the shape is 57 high: the copy covers 5 to 62, the body 0 to
    // 57, and a 5-pixel dark lip shows below.
    const Distance shape = RoundedBox(c, b.width * 0.5f, b.height * 0.5f - lift * 0.5f, radius);
    if (lift > 0.0f) j.canvas.Fill(Moved(shape, 0.0f, lift * 0.5f), Darker(fill, 0.45f));
    const Distance body = Moved(shape, 0.0f, -lift * 0.5f);
    j.canvas.Fill(body, Vertical(Lighter(fill, 0.18f), Darker(fill, 0.08f), b.y, b.y + b.height));
    // A band 3 wide, centred 1.5 inside the edge, covers the outermost 3 pixels. The Intersect
    // clips it to the body so that it cannot spill outside. Other recipes draw their rims the same
    // way with other widths.
    j.canvas.Fill(Intersect(body, Outline(Grow(body, -1.5f), 3.0f)), edge);
}

// Built on the first call and shared from then on. The recipes capture nothing and read all they
// need from the Job, so they can run any number of times and in any order.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
    static const std::map<std::string, Recipe, std::less<>> recipes = {
        {"segment",
         [](const Job& j) {
             // The 1.5 pixels held back from the radius leave room for a smooth edge inside the
             // sprite.
             Segment(j, j.box.Centre(), j.box.Size() * 0.5f - 1.5f);
             return true;
         }},
        {"head",
         [](const Job& j) {
             const float r = j.box.Size() * 0.5f - 1.5f;
             const Point c = j.box.Centre();
             Segment(j, c, r);
             // The box for the eyes runs from 0.75 * r above the centre down to the centre itself,
             // and is 1.7 * r wide. Without a second colour the irises take a darker shade of the
             // body.
             DrawEyes(j.canvas, {c.x - r * 0.85f, c.y - r * 0.75f, r * 1.7f, r * 0.75f}, j.spec.variant, j.Second());
             return true;
         }},
        {"tail",
         [](const Job& j) {
             const Rgba base = j.Main();
             const Box b = j.box.Inset(1.5f);
             // The triangle's top corners, 0.18 and 0.82, are the ends of the circle's diameter
             // (0.5 - 0.32 and 0.5 + 0.32), so the round part runs into the taper without a step.
             // The radius uses the width, not Size, to match those fractions.
             const Distance shape = Union(Circle(b.At(0.5f, 0.32f), b.width * 0.32f),
                                          Polygon({b.At(0.18f, 0.32f), b.At(0.82f, 0.32f), b.At(0.5f, 1.0f)}));
             j.canvas.Fill(shape, Vertical(Lighter(base, 0.35f), Darker(base, 0.3f), b.y, b.y + b.height));
             j.canvas.Fill(Intersect(shape, Outline(Grow(shape, -1.0f), 2.0f)), Darker(base, 0.45f));
             return true;
         }},
        {"eyes",
         [](const Job& j) {
             // Eyes on their own take the iris from the first colour; "head" and "face" need that
             // one for the skin and use the second.
             DrawEyes(j.canvas, j.box, j.spec.variant, j.Main());
             return true;
         }},
        {"mouth",
         [](const Job& j) {
             DrawMouth(j.canvas, j.box, j.spec.variant, j.Main());
             return true;
         }},
        {"face",  // a round face: reactions and face icons
         [](const Job& j) {
             const Box s = j.box.Square();
             const Point c = s.Centre();
             const float r = s.Size() * 0.5f - 1.5f;
             j.canvas.Fill(Circle(c, r), Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.4f, Lighter(j.Main(), 0.3f),
                                                Darker(j.Main(), 0.2f)));
             j.canvas.Fill(Outline(Circle(c, r - 1.0f), 2.0f), Darker(j.Main(), 0.5f));
             // Eyes repeat after 84 variants and mouths after 48. The mouth moves 7 looks per
             // variant, starting at 3, 10, 17; as 7 and 48 share no factor it passes through all
             // 48, and a pair of eyes and mouth comes back only after 336.
             DrawEyes(j.canvas, {s.x + s.width * 0.14f, s.y + s.height * 0.22f, s.width * 0.72f, s.height * 0.3f},
                      j.spec.variant, j.Second());
             // The mouth steps through its looks at another pace than the eyes, so neighbours differ in both.
             DrawMouth(j.canvas, {s.x + s.width * 0.2f, s.y + s.height * 0.56f, s.width * 0.6f, s.height * 0.28f},
                       j.spec.variant * 7 + 3, Darker(j.Main(), 0.7f));
             return true;
         }},
        {"food",  // a glowing bite; the glyph (if any) is its core
         [](const Job& j) {
             const Box s = j.box.Square();
             const Point c = s.Centre();
             const float r = s.Size() * 0.5f;
             // The halo fades to the same colour at zero alpha, right at the circle's edge, so no
             // border shows and the tint does not shift on the way out.
             j.canvas.Fill(Circle(c, r), Radial(c, r, WithAlpha(j.Main(), 0.6f), WithAlpha(j.Main(), 0.0f)));
             // No glyph is a valid choice and gives the plain ball below, while a name that is not
             // in the table makes the recipe fail. In a 64-pixel box the glyph gets 64 - 2 * 11.2
             // = 41.6 pixels.
             if (!j.spec.glyph.empty())
                 return DrawGlyph(j.canvas, j.spec.glyph, s.Inset(r * 0.35f), j.Main(), j.spec.variant);
             j.canvas.Fill(Circle(c, r * 0.5f),
                           Radial({c.x - r * 0.15f, c.y - r * 0.15f}, r * 0.6f, Lighter(j.Main(), 0.6f), j.Main()));
             j.canvas.Fill(Circle({c.x - r * 0.18f, c.y - r * 0.2f}, r * 0.12f), WithAlpha(kWhite, 0.8f));
             return true;
         }},
        {"glow",
         [](const Job& j) {
             const Point c = j.box.Centre();
             const float r = j.box.Size() * 0.5f;
             j.canvas.Fill(Circle(c, r), Radial(c, r, j.Main(), WithAlpha(j.Main(), 0.0f)));
             return true;
         }},
        {"ring",
         [](const Job& j) {
             const float r = j.box.Size() * 0.5f;
             // The band lies around 0.8 * r and is 0.2 * r thick, so it covers 0.7 to 0.9 of the
             // radius and stays clear of the sprite's edge.
             j.canvas.Fill(Outline(Circle(j.box.Centre(), r * 0.8f), r * 0.2f), j.Main());
             return true;
         }},
        {"disc",
         [](const Job& j) {
             j.canvas.Fill(Circle(j.box.Centre(), j.box.Size() * 0.5f - 0.5f), j.Main());
             return true;
         }},
        {"shadow",
         [](const Job& j) {
             // Only the alpha of the first colour counts here; the shadow itself is black whatever
             // the spec says. The ellipse stops at 80% of the box to leave room for its wide soft
             // edge.
             j.canvas.Fill(Ellipse(j.box.Centre(), j.box.width * 0.4f, j.box.height * 0.4f),
                           WithAlpha(kBlack, j.Main().a), j.box.Size() * 0.15f);
             return true;
         }},
        {"white",
         [](const Job& j) {
             // A constant negative distance means "inside" everywhere, so the whole sprite is
             // filled. It uses the first colour, which need not be white.
             j.canvas.Fill([](Point) { return -1.0f; }, j.Main());
             return true;
         }},
        {"panel",
         [](const Job& j) {
             RoundedPanel(j, j.Main(), j.Second(), 0.0f);
             return true;
         }},
        {"button",
         [](const Job& j) {
             // The lip is 8% of the height but at least 3 pixels: 64 high gives 5.12, and below
             // 37.5 the minimum takes over.
             RoundedPanel(j, j.Main(), Darker(j.Main(), 0.45f), std::max(3.0f, j.box.height * 0.08f));
             const Box b = j.box.Inset(1.0f);
             const float radius = std::max(2.0f, static_cast<float>(j.spec.border[3]) - 4.0f);
             // A translucent gloss over the top of the face, from 0.12 to 0.32 of the height and 5
             // pixels short of both sides. It follows RoundedPanel, which would otherwise paint
             // over it.
             j.canvas.Fill(RoundedBox(b.At(0.5f, 0.22f), b.width * 0.5f - 5.0f, b.height * 0.1f, radius * 0.6f),
                           WithAlpha(kWhite, 0.3f));
             return true;
         }},
        {"frame",  // a nine-slice outline
         [](const Job& j) {
             const float radius = std::max(2.0f, static_cast<float>(j.spec.border[0]) - 2.0f);
             const Box b = j.box.Inset(1.0f);
             const Distance shape = RoundedBox(b.Centre(), b.width * 0.5f, b.height * 0.5f, radius);
             // Only a 4-pixel band along the inside of the edge is filled, so the middle keeps
             // whatever the canvas held before.
             j.canvas.Fill(Intersect(shape, Outline(Grow(shape, -2.0f), 4.0f)), j.Main());
             return true;
         }},
        {"bar",  // a pill, for sliders and progress bars
         [](const Job& j) {
             const Box b = j.box.Inset(1.0f);
             // A radius of half the height turns the ends into half circles, provided the bar is
             // wider than it is high.
             const Distance pill = RoundedBox(b.Centre(), b.width * 0.5f, b.height * 0.5f, b.height * 0.5f);
             j.canvas.Fill(pill, Vertical(Lighter(j.Main(), 0.25f), Darker(j.Main(), 0.15f), b.y, b.y + b.height));
             j.canvas.Fill(Intersect(pill, Outline(Grow(pill, -1.0f), 2.0f)), j.Second());
             return true;
         }},
        {"icon",
         [](const Job& j) { return DrawGlyph(j.canvas, j.spec.glyph, j.box.Inset(1.0f), j.Main(), j.spec.variant); }},
        {"round_icon",  // the glyph on a disc of the second colour
         [](const Job& j) {
             const Box s = j.box.Square();
             j.canvas.Fill(Circle(s.Centre(), s.Size() * 0.5f - 1.0f),
                           Vertical(Lighter(j.Second(), 0.2f), Darker(j.Second(), 0.2f), s.y, s.y + s.height));
             // The inset of 20% keeps even the corners of the glyph's box on the disc: in 64
             // pixels they are about 27 from the centre, against a disc radius of 31.
             return DrawGlyph(j.canvas, j.spec.glyph, s.Inset(s.Size() * 0.2f), j.Main(), j.spec.variant);
         }},
        {"medal",  // ribbon, disc and the place number
         [](const Job& j) {
             const Box s = j.box.Square();
             const Rgba ribbon = j.Second();
             // The left ribbon comes first, then the darker right one, which crosses over it near
             // the middle. The disc, whose top is at 0.62 - 0.36 = 0.26, then hides their lower
             // ends.
             j.canvas.Fill(Polygon({s.At(0.22f, 0.0f), s.At(0.42f, 0.0f), s.At(0.55f, 0.5f), s.At(0.35f, 0.55f)}),
                           ribbon);
             j.canvas.Fill(Polygon({s.At(0.58f, 0.0f), s.At(0.78f, 0.0f), s.At(0.65f, 0.55f), s.At(0.45f, 0.5f)}),
                           Darker(ribbon, 0.2f));
             const Point c = s.At(0.5f, 0.62f);
             const float r = s.Size() * 0.36f;
             j.canvas.Fill(Circle(c, r), Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.4f, Lighter(j.Main(), 0.4f),
                                                Darker(j.Main(), 0.25f)));
             j.canvas.Fill(Outline(Circle(c, r * 0.78f), 2.0f), Darker(j.Main(), 0.35f));
             // The variant is the number shown. "digit" is an entry of the glyph table, so this
             // call does not make the recipe fail.
             return DrawGlyph(j.canvas, "digit", {c.x - r * 0.75f, c.y - r * 0.75f, r * 1.5f, r * 1.5f}, kWhite,
                              j.spec.variant);
         }},
        {"badge",  // a league shield with its number
         [](const Job& j) {
             const Box s = j.box.Square();
             const Distance shield = Polygon({s.At(0.5f, 0.04f), s.At(0.9f, 0.18f), s.At(0.84f, 0.62f),
                                              s.At(0.5f, 0.96f), s.At(0.16f, 0.62f), s.At(0.1f, 0.18f)});
             j.canvas.Fill(Grow(shield, 1.5f), Darker(j.Main(), 0.55f));
             j.canvas.Fill(shield, Vertical(Lighter(j.Main(), 0.35f), Darker(j.Main(), 0.25f), s.y, s.y + s.height));
             // A thin inner line in the second colour, set in from the edge by 7% of the size so
             // that it follows the shield's shape.
             j.canvas.Fill(Outline(Grow(shield, -s.Size() * 0.07f), 2.0f), j.Second());
             return DrawGlyph(j.canvas, "digit",
                              {s.x + s.width * 0.25f, s.y + s.height * 0.22f, s.width * 0.5f, s.height * 0.5f}, kWhite,
                              j.spec.variant);
         }},
        {"mark",  // a minimap mark: a dot with a white rim, or the glyph on one
         [](const Job& j) {
             const Box s = j.box.Square();
             j.canvas.Fill(Circle(s.Centre(), s.Size() * 0.5f - 1.0f), kWhite);
             // The white disc underneath shows as a rim of 10% of the size, at least 1.5 pixels:
             // 3.2 on a 32-pixel mark, 1.5 on a 10-pixel one.
             j.canvas.Fill(Circle(s.Centre(), s.Size() * 0.5f - 1.0f - std::max(1.5f, s.Size() * 0.1f)), j.Main());
             // An empty glyph ends the test early and counts as success; otherwise the result is
             // that of the glyph lookup.
             return j.spec.glyph.empty() ||
                    DrawGlyph(j.canvas, j.spec.glyph, s.Inset(s.Size() * 0.22f), kWhite, j.spec.variant);
         }},
        {"avatar",
         [](const Job& j) {
             const Box s = j.box.Square();
             j.canvas.Fill(Circle(s.Centre(), s.Size() * 0.5f - 1.0f),
                           Vertical(Lighter(j.Second(), 0.3f), j.Second(), s.y, s.y + s.height));
             // The result can be ignored because the name is fixed and in the table. The 0 is a
             // filler, since "person" does not read the variant.
             DrawGlyph(j.canvas, "person", s.Inset(s.Size() * 0.12f), j.Main(), 0);
             // The white ring goes on last to cover the edge of the disc and any part of the
             // figure that reaches it.
             j.canvas.Fill(Subtract(Circle(s.Centre(), s.Size() * 0.5f), Circle(s.Centre(), s.Size() * 0.5f - 2.5f)),
                           kWhite);
             return true;
         }},
        {"event_head",  // the avatar under a festive hat: a cone of the second colour with a white brim and bobble
         [](const Job& j) {
             const Box s = j.box.Square();
             // The head is set low, from 0.14 to 0.98 of the height, to make room for the hat.
             const Point c = s.At(0.5f, 0.56f);
             const float r = s.Size() * 0.42f;
             j.canvas.Fill(Circle(c, r), Vertical(Lighter(j.Main(), 0.2f), Darker(j.Main(), 0.1f), s.y, s.y + s.height));
             // The first two colours belong to the disc and the hat, so the figure takes the third
             // and is white when the spec has none.
             DrawGlyph(j.canvas, "person", {c.x - r * 0.8f, c.y - r * 0.7f, r * 1.6f, r * 1.6f}, j.Third(), 0);
             j.canvas.Fill(Subtract(Circle(c, r), Circle(c, r - 2.5f)), kWhite);
             const Rgba hat = j.Second();
             const Distance cone = Polygon({s.At(0.2f, 0.3f), s.At(0.8f, 0.3f), s.At(0.9f, 0.06f), s.At(0.55f, 0.02f)});
             j.canvas.Fill(Grow(cone, 1.5f), Darker(hat, 0.5f));
             // The gradient covers just the top 30% of the sprite, where the cone lies. Over the
             // full height the cone would show little but its light end.
             j.canvas.Fill(cone, Vertical(Lighter(hat, 0.25f), Darker(hat, 0.15f), s.y, s.y + s.height * 0.3f));
             // The brim has to follow the cone to hide its straight base; the bobble then covers
             // the tip, which leans to the right.
             j.canvas.Fill(RoundedBox(s.At(0.5f, 0.31f), s.width * 0.34f, s.height * 0.06f, s.height * 0.06f), kWhite);
             j.canvas.Fill(Circle(s.At(0.9f, 0.08f), s.Size() * 0.07f), kWhite);
             return true;
         }},
        {"card",  // a nine-slice card with a band of the second colour across its top, for dated cells
         [](const Job& j) {
             RoundedPanel(j, j.Main(), Lighter(j.Main(), 0.5f), 0.0f);
             // Four pixels in is where the panel's rim ends (1 of inset and 3 of rim), so the band
             // starts right beside it and leaves the rim visible.
             const Box b = j.box.Inset(4.0f);
             const float band = static_cast<float>(j.spec.border[0]) - 4.0f;
             const float radius = std::max(2.0f, band - 6.0f);
             // The half plane keeps what is above b.y + band. With border[0] = 24 the band is 20
             // high and ends at pixel 4 + 20 = 24, exactly the border, with its top corners
             // rounded by 14.
             j.canvas.Fill(Intersect(RoundedBox(b.Centre(), b.width * 0.5f, b.height * 0.5f, radius),
                                     [b, band](Point p) { return p.y - (b.y + band); }),
                           j.Second());
             return true;
         }},
        {"rounded",  // a plain nine-slice rounded rectangle, to tint
         [](const Job& j) {
             const Box b = j.box.Inset(1.0f);
             const float radius = std::max(2.0f, static_cast<float>(j.spec.border[0]) - 2.0f);
             j.canvas.Fill(RoundedBox(b.Centre(), b.width * 0.5f, b.height * 0.5f, radius), j.Main());
             return true;
         }},
        {"flag",  // three stripes, picked from the colours by the variant
         [](const Job& j) {
             const Box b = j.box.Inset(1.0f);
             const std::size_t n = j.spec.colours.size();
             // Even variants stack the stripes from top to bottom, odd ones set them side by side.
             const bool across = j.spec.variant % 2 == 0;
             const Distance card = RoundedBox(b.Centre(), b.width * 0.5f, b.height * 0.5f, b.Size() * 0.1f);
             for (int k = 0; k < 3; ++k) {
                 // Steps of 7 with wrap-around: 10 colours and variant 3 give entries 3, 0 and 7.
                 // The three differ as long as the number of colours divides neither 7 nor 14.
                 const Rgba colour = j.spec.colours[static_cast<std::size_t>(j.spec.variant + k * 7) % n];
                 const float from = static_cast<float>(k) / 3.0f, to = static_cast<float>(k + 1) / 3.0f;
                 j.canvas.Fill(Intersect(card,
                                         [b, across, from, to](Point p) {
                                             const float t = across ? (p.y - b.y) / b.height : (p.x - b.x) / b.width;
                                             // Negative between `from` and `to`. Multiplying by
                                             // the side turns the fraction into pixels, the unit
                                             // of the card's own distance: the middle of the first
                                             // stripe on a 30-pixel side gives -1/6 * 30 = -5.
                                             return std::max(from - t, t - to) * (across ? b.height : b.width);
                                         }),
                               colour);
             }
             // Drawn after the stripes so that one translucent dark rim ties all three together.
             j.canvas.Fill(Intersect(card, Outline(Grow(card, -1.0f), 2.0f)), WithAlpha(kBlack, 0.35f));
             return true;
         }},
        {"tile",  // a floor tile that repeats without seams
         [](const Job& j) {
             const Box b = j.box;
             j.canvas.Fill([](Point) { return -1.0f; }, j.Main());
             // The slab and the dot after it sit in the middle of the tile, away from its edges,
             // so they cannot give away a seam.
             j.canvas.Fill(RoundedBox(b.Centre(), b.width * 0.42f, b.height * 0.42f, b.Size() * 0.08f),
                           Lighter(j.Main(), 0.06f), 2.0f);
             j.canvas.Fill(Circle(b.Centre(), b.Size() * 0.05f), Lighter(j.Main(), 0.12f));
             const float line = std::max(1.0f, b.Size() / 64.0f);
             j.canvas.Fill(
                 [b, line](Point p) {
                     // The distance to the nearest edge minus the line width, so it is negative in
                     // a frame along all four sides. Neighbouring tiles both bring their frame:
                     // 128 pixels give a line of 2 and a joint of 4.
                     return std::min({p.x - b.x, b.x + b.width - p.x, p.y - b.y, b.y + b.height - p.y}) - line;
                 },
                 j.Second());
             return true;
         }},
        {"pattern",  // a see-through scale pattern laid over a plain backdrop; repeats without seams
         [](const Job& j) {
             const Box b = j.box;
             // For a 128-pixel tile the rings have a radius of 38.4 and a band of about 5.3.
             // Centre and corner are about 0.7 of the size apart, so rings of 0.3 do not touch.
             const float ring = b.Size() * 0.3f, band = std::max(2.0f, b.Size() / 24.0f);
             // Rings on the centre and on the corners (each corner ring is finished by the neighbouring
             // tiles), dots halfway along the edges.
             const Point centres[] = {b.Centre(), {b.x, b.y}, {b.x + b.width, b.y}, {b.x, b.y + b.height},
                                      {b.x + b.width, b.y + b.height}};
             for (const Point c : centres) {
                 j.canvas.Fill(Outline(Circle(c, ring), band), j.Main());
                 j.canvas.Fill(Circle(c, ring * 0.28f), j.Second());
             }
             // A dot on an edge is half cut off, so its twin on the opposite edge must be drawn
             // too; the two halves meet when tiles lie side by side.
             const Point edges[] = {{b.x + b.width * 0.5f, b.y}, {b.x + b.width * 0.5f, b.y + b.height},
                                    {b.x, b.y + b.height * 0.5f}, {b.x + b.width, b.y + b.height * 0.5f}};
             for (const Point c : edges) j.canvas.Fill(Circle(c, band * 1.5f), j.Main());
             return true;
         }},
        {"wall",  // bricks in running bond, repeating without seams
         [](const Job& j) {
             const Box b = j.box;
             // The whole tile starts as mortar, and the bricks then leave it showing in the gaps.
             j.canvas.Fill([](Point) { return -1.0f; }, j.Second());
             // A 128-pixel tile has rows of 32, bricks of 64 and mortar of 3.2. Bricks shrink by
             // the mortar on all sides, so the visible joint is twice that, 6.4.
             const float rowHeight = b.height / 4.0f, brick = b.width / 2.0f, mortar = std::max(1.0f, b.Size() / 40.0f);
             for (int row = 0; row < 4; ++row) {
                 const float offset = row % 2 == 0 ? 0.0f : brick * 0.5f;
                 // Odd rows are shifted by half a brick, so column -1 fills their left end. In the
                 // example it spans -32 to 32 and column 1 spans 96 to 160: two halves of one
                 // brick across the seam. Some columns fall wholly outside the tile.
                 for (int col = -1; col < 3; ++col) {
                     const Point c{b.x + offset + brick * (static_cast<float>(col) + 0.5f),
                                   b.y + rowHeight * (static_cast<float>(row) + 0.5f)};
                     // Columns -1 and 1 have the same parity, so the brick split by the seam gets
                     // the same shade on both sides. Picking shades by another rule must keep
                     // this.
                     const Rgba shade = (row + col) % 2 == 0 ? j.Main() : Darker(j.Main(), 0.08f);
                     j.canvas.Fill(
                         RoundedBox(c, brick * 0.5f - mortar, rowHeight * 0.5f - mortar, mortar),
                         Vertical(Lighter(shade, 0.12f), shade, c.y - rowHeight * 0.5f, c.y + rowHeight * 0.5f));
                 }
             }
             return true;
         }},
    };
    return recipes;
}

// Puts a comma between names but not before the first; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

// `error` is written only on failure. An unknown recipe leaves the canvas untouched, but an
// unknown glyph may be found after the background was painted, so the canvas should not be used
// after false.
bool DrawSprite(const SpriteSpec& spec, Canvas& canvas, std::string& error) {
    const auto it = Recipes().find(spec.recipe);
    if (it == Recipes().end()) {
        error = "unknown recipe '" + spec.recipe + "' (known: " + Joined(RecipeNames()) + ")";
        return false;
    }
    // The box starts at the canvas origin and takes its size in pixels from the spec, so the
    // canvas should have that same size.
    const Job job{spec, canvas, {0.0f, 0.0f, static_cast<float>(spec.width), static_cast<float>(spec.height)}};
    // The message blames spec.glyph, so a recipe should return false for that reason alone. One
    // that can fail in another way would need its own error text.
    if (!it->second(job)) {
        error = "unknown glyph '" + spec.glyph + "' (known: " + Joined(GlyphNames()) + ")";
        return false;
    }
    return true;
}

// Sorted by name, as the map keeps them; DrawSprite lists them when a recipe is unknown.
std::vector<std::string> RecipeNames() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : Recipes()) names.push_back(name);
    return names;
}

}  // namespace artgen
