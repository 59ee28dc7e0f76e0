// Re-attaching the tail and its layer.
#include "game/battle/SnakeTail.h"

namespace qk::main {

// Puts the tail and its "Expression" child on the tail layer at Awake, and moves, turns and scales
// the tail when it is attached behind a segment.
void SnakeTail::Awake() {
    if (gameObject().Layer() == 0) gameObject().SetLayer(TailLayer);
    if (engine::Transform* expression = transform().Find("Expression"); expression && expression->gameObject().Layer() == 0)
        expression->gameObject().SetLayer(TailLayer);
}

void SnakeTail::SetSnakeTailData(engine::Transform& pBody, float scale, engine::Quaternion rotation) {
    previousBody = pBody;
    RunTimeRotation = rotation;
    transform().SetLocalRotation(rotation);
    transform().SetPosition(pBody.Position());
    // Uses currentStep before nextStep replaces it: scale 2 with currentStep 0.1 gives 2.2.
    transform().SetLocalScale(engine::Vector3::One() * (scale * (1.0f + currentStep)));
    currentStep = nextStep;
}

}  // namespace qk::main
