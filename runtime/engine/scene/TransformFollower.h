// TransformFollower: something that keeps its own copy of transforms' world placement (the trigger
// physics) and wants to hear when one it follows may have moved, instead of checking all of them.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Vector3.h"

namespace engine {

// A followed transform calls FollowedMoved with the follower's key the first time its world matrix may
// change after the matrix was last read (a move of its own, of an ancestor, or a re-parenting). A
// follower that reads the matrix whenever it is told hears of every later change. Main thread only.
//
// A followed transform with no followers below it, whose parent's world matrix was the identity when
// its own matrix was last computed, calls FollowedMovedTo instead at every move of its position alone,
// with its new world position (its local one): the follower need not read the matrix for it. An
// ancestor's change after that computation still calls FollowedMoved (once per read, as above), and
// then the follower must read the matrix, whatever FollowedMovedTo said before or after. By default
// FollowedMovedTo is taken as FollowedMoved.
class TransformFollower {
public:
    virtual void FollowedMoved(std::uint32_t key) = 0;
    virtual void FollowedMovedTo(std::uint32_t key, Vector3 worldPosition) {
        (void)worldPosition;
        FollowedMoved(key);
    }

protected:
    ~TransformFollower() = default;
};

}  // namespace engine
