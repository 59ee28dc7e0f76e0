// What a snake's death holds: the body sampled into food (the sampling level, the positions) and
// whether this death's body has turned into food yet, with the blink that ends the death.
#pragma once

#include <vector>

#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Sequence.h"

namespace qk::main {

class BaseCharacterEntity;
class SnakeBodyChain;

// Owned by its snake, which passes itself to every operation; the blink runs on the snake and stops
// with its hide. Main thread only.
class SnakeDeath {
public:
    int foodCount = 1;        // sampling level 1..4: M_Scale / 54 rounded half to even
    float snakeScale = 1.0f;  // M_Scale / 54 when the body was last cleared
    std::vector<engine::Vector3> mBodyPos;  // positions of the last death's samples, tail end first

    // Room for the longest body, so that a death samples without allocating.
    void Reserve();
    // Before the body is cleared: the level and scale of a snake of that M_Scale, and with keepPositions
    // the samples' positions instead of the last ones.
    void SampleBody(const SnakeBodyChain& body, float scale, bool keepPositions);

    // The blink ending in the coin at the head and the body into food.
    engine::Sequence Blink(BaseCharacterEntity& snake);
    // See BaseCharacterEntity::HideMyBody.
    void HideMyBody(BaseCharacterEntity& snake);
    bool BodyHidden() const { return m_BodyHidden; }

    // A new life: its body is no food yet.
    void Reset() { m_BodyHidden = false; }
    // At hide: no samples kept.
    void Release() { mBodyPos.clear(); }

private:
    void DropCoinAtHead(BaseCharacterEntity& snake);

    bool m_BodyHidden = false;  // this death's body has turned into food
};

}  // namespace qk::main
