// The event that tells the showcase and home-screen snakes how to change their looks; the home screens
// fire it with HideEntity when the battle loading screen opens.
#pragma once

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"

namespace qk::main {

enum class RenderChangeType {
    ChangeFace = 0,
    ChangeExpression = 1,
    ChangeSkins = 2,
    ChangeExpressionAndSkins = 3,
    AddColorChips = 4,
    RemoveColorChips = 5,
    ReSet = 6,
    HideEntity = 7,
};

class ModelSnakeRenderChangeEventArgs final
    : public GameEvent<ModelSnakeRenderChangeEventArgs, GameEventId::ModelSnakeRenderChange> {
public:
    RenderChangeType renderChangeType = RenderChangeType::ChangeFace;
    int cost = 0;
    int modelId = 0;

    static ModelSnakeRenderChangeEventArgs* Create(RenderChangeType type, int cost = 0, int modelId = 0) {
        ModelSnakeRenderChangeEventArgs* e = Acquire();
        e->renderChangeType = type;
        e->cost = cost;
        e->modelId = modelId;
        return e;
    }
    void Clear() override {
        renderChangeType = RenderChangeType::ChangeFace;
        cost = 0;
        modelId = 0;
    }
};

}  // namespace qk::main
