// UVChainLightning: a jagged lightning line between two objects, drawn by the line renderer on its
// object and laid out anew every frame by halving the segment with random sideways offsets.
#pragma once

#include <vector>

#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class LineRenderer;
class TemplateFields;
class Transform;
}

namespace qk {

class UVChainLightning : public engine::Behaviour<UVChainLightning> {
public:
    // Halvings stop once the offset falls below the detail. However small (or not positive) the
    // detail is set, a line is halved at most kMaxHalvings times.
    static constexpr int kMaxHalvings = 10;

    float detail = 1.0f;         // smallest offset that is still halved
    float displacement = 15.0f;  // first sideways offset
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> target;
    float yOffset = 0.0f;        // lift of both ends along the world up axis

    // The points of the current frame.
    const std::vector<engine::Vector3>& Points() const { return _linePosList; }
    // Appends the points from a towards b (b itself not included), offsets of `displace` halved.
    void CollectLinPos(engine::Vector3 startPos, engine::Vector3 destPos, float displace);

    // "detail", "displacement", "start", "target" (paths), "yOffset".
    void ReadFields(engine::TemplateFields& fields);

    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"start", &UVChainLightning::start},
        engine::ReferenceField{"target", &UVChainLightning::target}};

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::LineRenderer> _lineRender;
    std::vector<engine::Vector3> _linePosList;
};

}  // namespace qk
