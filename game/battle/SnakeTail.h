// The tail of a snake: a child of the snake's root that follows the last segment (or the head) and is
// the source of the body's walk wave.
#pragma once

#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/scene/Component.h"

namespace qk::main {

// Main thread only; part of the snake's asset.
class SnakeTail : public engine::Behaviour<SnakeTail> {
public:
    static constexpr int TailLayer = 13;

    engine::Ref<engine::Transform> previousBody;  // the last segment, or none: then the head is followed
    engine::Quaternion RunTimeRotation;
    float currentStep = 0.0f;
    float nextStep = 0.0f;

    // Re-attaches the tail behind pBody: takes its rotation and position, scale = scale x (1 + currentStep),
    // then currentStep = nextStep.
    void SetSnakeTailData(engine::Transform& pBody, float scale, engine::Quaternion rotation);

protected:
    // Puts itself and its "Expression" child on the tail layer when they are on the default layer.
    void Awake() override;
};

}  // namespace qk::main
