// The head trigger: ties a snake's head collider to its snake, so that a head meeting another head, a
// body segment or a wall knows whose head it is, and decides head-on contacts.
#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class BaseCharacterEntity;

// Main thread only; added by the snake to its head collider's object when it is initialised and bound
// to the snake at each show. Both snakes are checked handles: snakes are pooled.
class SnakeHeadColliderTrigger : public engine::Behaviour<SnakeHeadColliderTrigger> {
public:
    engine::Ref<BaseCharacterEntity> Parent;  // the owning snake
    engine::Ref<BaseCharacterEntity> Other;   // the snake whose head touched this head last

    // Stores the owner and binds the object's colliders to it (what other triggers read of this head);
    // an object still on the default layer goes to the head layer, with those of its children that are
    // on the default layer too (a child placed on a layer of its own keeps it).
    void SetOwner(BaseCharacterEntity& parent);
    BaseCharacterEntity* GetOwner() const;

    // Another head (its collider bound as one by its own trigger): the pair is decided at once for both
    // snakes (SnakeContacts).
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace qk::main
