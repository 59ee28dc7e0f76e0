// The lightning's subdivision (random draws through the game's one seeded stream) and its line.
#include "framework/ui/UVChainLightning.h"

#include <cmath>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/render/LineRenderer.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/time/Time.h"

namespace qk {
namespace {

// A missing end counts as the world origin, without the lift.
engine::Vector3 EndPoint(const engine::Transform* end, float yOffset) {
    if (!end) return {};
    const engine::Vector3 p = end->Position();
    return {p.x, p.y + yOffset, p.z};
}

}  // namespace

void UVChainLightning::Awake() { _lineRender = GetComponent<engine::LineRenderer>(); }

// At a time scale of exactly 0 the last points stay on the line and no random numbers are drawn.
void UVChainLightning::Update() {
    if (engine::Time::TimeScale() == 0.0f) return;
    _linePosList.clear();
    const engine::Vector3 from = EndPoint(start.Get(), yOffset);
    const engine::Vector3 to = EndPoint(target.Get(), yOffset);
    CollectLinPos(from, to, displacement);
    // CollectLinPos leaves out its destination, so the far end is added once here.
    _linePosList.push_back(to);
    if (engine::LineRenderer* line = _lineRender.Get()) {
        line->SetPositionCount(static_cast<int>(_linePosList.size()));
        for (std::size_t i = 0; i < _linePosList.size(); ++i) line->SetPosition(static_cast<int>(i), _linePosList[i]);
    }
}

void UVChainLightning::CollectLinPos(engine::Vector3 startPos, engine::Vector3 destPos, float displace) {
    // A detail of 0 or less (or one far below the displacement) would halve without end.
    const float smallest = std::fabs(displacement) / static_cast<float>(1 << kMaxHalvings);
    // With the defaults, 15, 7.5, 3.75 and 1.875 are halved and 0.9375 stops: 16 points, 17 with
    // the end. A displacement of 0 or less stops at once, leaving a straight line.
    if (detail > displace || displace <= smallest) {
        _linePosList.push_back(startPos);
        return;
    }
    // Two draws per halving, so detail and displacement also decide how far the shared stream
    // advances.
    const float r1 = engine::Random::Value();
    const float r2 = engine::Random::Value();
    // A draw of 0.9 at 15 shifts by 6. Depth stays the start's, so only the last segment bridges a
    // difference in z.
    const engine::Vector3 mid{(startPos.x + destPos.x) * 0.5f + (r1 - 0.5f) * displace,
                              (startPos.y + destPos.y) * 0.5f + (r2 - 0.5f) * displace, startPos.z};
    // Near half first keeps the points in line order; mid is added once, as the far half's start.
    CollectLinPos(startPos, mid, displace * 0.5f);
    CollectLinPos(mid, destPos, displace * 0.5f);
}

void UVChainLightning::ReadFields(engine::TemplateFields& fields) {
    fields.Read("detail", detail);
    fields.Read("displacement", displacement);
    fields.Read("yOffset", yOffset);
    ReferenceFields.Read(*this, fields);
}

}  // namespace qk
