// The named children of a snake asset (the effects on the head, the expression holders, the arrow, the
// reactions beside the head, the shadow), found once when the snake is made.
#pragma once

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

// A missing child is logged with its path at Bind and stays empty; every use copes with an empty one.
struct SnakeNamedParts {
    engine::Ref<engine::GameObject> Effect, EffInvincible, EffX5, EffMagnet, EffDie, EffSpeed, EffTurnTo;
    engine::Ref<engine::GameObject> HeadExpression, TailExpression, Arrow, Reaction, ReactionLeft, Shadow;

    void Bind(engine::Transform& root);
    // Nothing for an empty part.
    static void Show(const engine::Ref<engine::GameObject>& part, bool show) {
        if (engine::GameObject* object = part.Get()) object->SetActive(show);
    }
};

}  // namespace qk::main
