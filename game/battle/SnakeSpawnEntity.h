// The marker shown where a snake appears: it stands while the snake's body grows, then shrinks away.
#pragma once

#include "framework/core/Entity.h"
#include "runtime/engine/scene/Sequence.h"

namespace qk::main {

// Shown with a SnakeSpawnData (type 10001); main thread only. The snake hides a previous marker before
// showing a new one, and its marker when it dies.
class SnakeSpawnEntity : public engine::Behaviour<SnakeSpawnEntity, qk::Entity> {
public:
    static constexpr float MaxStandSeconds = 2.0f;
    static constexpr float ShrinkSeconds = 0.3f;
    static constexpr float ShrunkScale = 0.3f;

    bool isDead = false;  // its shrink has begun

    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;

private:
    // Stands min(Time, 2) s, then shrinks to 0.3 in 0.3 s and hides itself.
    engine::Sequence StandThenShrink(float standSeconds);
};

}  // namespace qk::main
