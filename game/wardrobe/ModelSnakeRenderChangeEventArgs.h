// The event with which the home screens tell the home-screen snake and the wardrobe's showcase snake to
// hide (when a battle's loading screen opens); its other types are reserved.
#pragma once

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"

namespace qk::main {

enum class RenderChangeType : int {
    ChangeFace = 0,
    ChangeExpression = 1,
    ChangeSkins = 2,
    ChangeExpressionAndSkins = 3,
    AddColorChips = 4,
    RemoveColorChips = 5,
    ReSet = 6,
    HideEntity = 7,  // the only type fired
};

class ModelSnakeRenderChangeEventArgs final
    : public GameEvent<ModelSnakeRenderChangeEventArgs, GameEventId::ModelSnakeRenderChange> {
public:
    RenderChangeType renderChangeType = RenderChangeType::ChangeFace;
    int cost = 0;
    int modelId = 0;

    static ModelSnakeRenderChangeEventArgs* Create(RenderChangeType type, int cost, int modelId) {
        ModelSnakeRenderChangeEventArgs* e = Acquire();
        e->RestStatus(type, cost, modelId);
        return e;
    }
    void RestStatus(RenderChangeType type, int costValue, int model) {
        renderChangeType = type;
        cost = costValue;
        modelId = model;
    }
    // A record back from the pool keeps its values until Create fills it again.
    void Clear() override {}
};

}  // namespace qk::main
