// The tentacle's chain of points.
#include "game/battle/Tentacle.h"

#include <algorithm>

#include "game/battle/SnakeRules.h"
#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/render/LineRenderer.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {

// Keeps a chain of points behind an anchor and feeds it to a line renderer. Init sizes the arrays
// from length and lays the points out, and every Update runs ResetPos with smoothing, which moves
// the points, the line and the tail end together. Show lays the chain out at once, without
// smoothing. ResetPos does nothing until Init has run and an anchor is set.
void Tentacle::ReadFields(engine::TemplateFields& fields) {
    fields.Read("length", length);
    fields.Read("targetDist", targetDist);
    fields.Read("smootSpeed", smootSpeed);
    ReferenceFields.Read(*this, fields);
}

void Tentacle::Init() {
    // Set before ResetPos, which returns early while it is false.
    mIsInit = true;
    // A negative length counts as 0 and gives an empty chain.
    const auto count = static_cast<std::size_t>(std::max(length, 0));
    if (engine::LineRenderer* line = lineRend.Get()) line->SetPositionCount(static_cast<int>(count));
    segmentPoses.assign(count, engine::Vector3::Zero());
    segmentV.assign(count, engine::Vector3::Zero());
    ResetPos(false);
}

void Tentacle::ResetPos(bool smooth) {
    const engine::Transform* anchor = targetDir.Get();
    if (!mIsInit || !anchor || segmentPoses.empty()) return;
    segmentPoses[0] = anchor->Position();
    const engine::Vector3 step = anchor->Right() * targetDist;
    const float dt = engine::Time::DeltaTime();
    for (std::size_t i = 1; i < segmentPoses.size(); ++i) {
        // Builds on the previous point as already moved in this pass, so the lag adds up toward
        // the tail.
        const engine::Vector3 wanted = segmentPoses[i - 1] + step;
        segmentPoses[i] = smooth ? engine::Vector3::SmoothDamp(segmentPoses[i], wanted, segmentV[i], smootSpeed,
                                                               engine::Mathf::Infinity, dt)
                                 : wanted;
    }
    if (engine::LineRenderer* line = lineRend.Get()) line->SetPositions(segmentPoses);
    if (engine::Transform* end = tailEnd.Get()) {
        const engine::Vector3 last = segmentPoses.back();
        // A chain of one point has none before it; the direction is then zero.
        const engine::Vector3 before = segmentPoses.size() > 1 ? segmentPoses[segmentPoses.size() - 2] : last;
        end->SetPositionAndRotation(last, SnakeRules::FacingRotation(before.x - last.x, before.y - last.y));
    }
}

void Tentacle::Show() {
    gameObject().SetActive(true);
    // Show may come before Start, when the arrays do not exist yet.
    if (!mIsInit) Init();
    ResetPos(false);
    SetColor(engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
}

void Tentacle::Hide() { gameObject().SetActive(false); }

void Tentacle::SetColor(engine::Color sc, engine::Color ec) {
    if (engine::LineRenderer* line = lineRend.Get()) {
        line->SetStartColor(sc);
        line->SetEndColor(ec);
    }
}

}  // namespace qk::main
