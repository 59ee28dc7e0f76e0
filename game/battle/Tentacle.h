// A line ornament trailing from a snake's head: a chain of points from an anchor along the anchor's
// right axis, each point following its wanted place with critically damped smoothing.
#pragma once

#include <vector>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

namespace qk::main {

// Placed in a snake's asset; main thread only. Every field but the arrays comes from the asset.
class Tentacle : public engine::Behaviour<Tentacle> {
public:
    int length = 0;                           // points of the line
    engine::Ref<engine::LineRenderer> lineRend;
    engine::Ref<engine::Transform> targetDir;  // anchor: point 0 sits on it, its right axis leads the chain
    float targetDist = 0.0f;                   // spacing of the points, world units
    float smootSpeed = 0.0f;                   // smoothing time of each point, s
    engine::Ref<engine::Transform> tailEnd;    // kept on the last point, facing the one before
    std::vector<engine::Vector3> segmentPoses;
    std::vector<engine::Vector3> segmentV;     // smoothing velocities
    bool mIsInit = false;

    // Makes the arrays and places the points without smoothing.
    void Init();
    void ResetPos(bool smooth);
    // Activates the object, places the points at once and colours the line yellow to blue.
    void Show();
    void Hide();
    void SetColor(engine::Color sc, engine::Color ec);

    // "length", "targetDist", "smootSpeed"; "lineRend", "targetDir", "tailEnd" (paths).
    void ReadFields(engine::TemplateFields& fields);

    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"lineRend", &Tentacle::lineRend}, engine::ReferenceField{"targetDir", &Tentacle::targetDir},
        engine::ReferenceField{"tailEnd", &Tentacle::tailEnd}};

protected:
    void Start() override { Init(); }
    void Update() override { ResetPos(true); }
};

}  // namespace qk::main
