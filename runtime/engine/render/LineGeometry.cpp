// Line strips: a pass over the points for the total length, then one pair of vertices per distinct
// point with the join direction averaged from the segments on either side.
#include "runtime/engine/render/LineGeometry.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kMinSegmentLength = 1e-6f;
constexpr float kMaxMiter = 2.0f;  // the join's half width grows by 1 / cos(half turn), capped here

}  // namespace

void AppendLineGeometry(MeshBuffer& out, std::span<const Vector3> points, const LineStyle& style, Color tint,
                        const Affine2D& toWorld) {
    const auto worldAt = [&](std::size_t i) {
        const Vector2 p{points[i].x, points[i].y};
        return style.useWorldSpace ? p : toWorld.Apply(p);
    };
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vector2::Distance(worldAt(i - 1), worldAt(i));
    if (total <= kMinSegmentLength) return;

    // Walks the distinct points; `next` looks ahead past repeats for the outgoing direction.
    const auto nextDistinct = [&](std::size_t from) {
        std::size_t j = from + 1;
        while (j < points.size() && Vector2::Distance(worldAt(from), worldAt(j)) <= kMinSegmentLength) ++j;
        return j;
    };
    float travelled = 0.0f;
    Vector2 incoming;  // unit direction of the segment arriving at the current point; zero at the start
    std::size_t i = 0;
    bool first = true;
    while (i < points.size()) {
        const Vector2 p = worldAt(i);
        const std::size_t j = nextDistinct(i);
        const Vector2 outgoing = j < points.size() ? (worldAt(j) - p).Normalized() : Vector2{};
        Vector2 along = (incoming + outgoing).Normalized();
        if (along == Vector2{}) along = incoming == Vector2{} ? outgoing : incoming;  // ends, or a full turn back
        const Vector2 side = Vector2::Perpendicular(along);  // left of the direction of travel
        const Vector2 segment = incoming == Vector2{} ? outgoing : incoming;
        const float cosine = Vector2::Dot(side, Vector2::Perpendicular(segment));
        const float miter = std::min(kMaxMiter, 1.0f / std::max(cosine, 1.0f / kMaxMiter));

        const float t = travelled / total;
        const float halfWidth = 0.5f * Mathf::LerpUnclamped(style.startWidth, style.endWidth, t) * miter;
        const Color32 color = Color::Lerp(style.startColor, style.endColor, t) * tint;
        const RenderIndex left = out.AddVertex(p + side * halfWidth, color, {t, 0.0f});
        const RenderIndex right = out.AddVertex(p - side * halfWidth, color, {t, 1.0f});
        if (!first) out.AddQuad(left - 2, right - 2, right, left);
        first = false;

        if (j >= points.size()) break;
        travelled += Vector2::Distance(p, worldAt(j));
        incoming = outgoing;
        i = j;
    }
}

}  // namespace engine
