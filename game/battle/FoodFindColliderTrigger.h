// The eating trigger on a snake's food finder: a pickup that enters it is eaten by the snake that owns it
// (food, coin or power-up by the pickup's buff type) and then flies into the food finder.
#pragma once

#include "runtime/engine/scene/Component.h"

namespace qk::main {

class BaseCharacterEntity;
class PropsEntity;

// Main thread only; added by the snake to its food finder's object. Owner and pickup are checked
// handles: the snake is pooled with its finder, the pickup may be hidden by what the snake does with it.
class FoodFindColliderTrigger : public engine::Behaviour<FoodFindColliderTrigger> {
public:
    static constexpr int FoodFinderLayer = 14;

    engine::Ref<BaseCharacterEntity> Owner;
    engine::Ref<PropsEntity> mBuffEntity;  // the pickup being eaten

    // Stores the owner; an object still on the default layer goes, with its children, to the finder's.
    void SetOwner(BaseCharacterEntity& owner);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace qk::main
