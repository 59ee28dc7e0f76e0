// TransformFollower: something that keeps its own copy of transforms' world placement (the trigger
// physics) and wants to hear when one it follows may have moved, instead of checking all of them.
#pragma once

#include <cstdint>

namespace engine {

// A followed transform calls FollowedMoved with the follower's key the first time its world matrix may
// change after the matrix was last read (a move of its own, of an ancestor, or a re-parenting). A
// follower that reads the matrix whenever it is told hears of every later change. Main thread only.
class TransformFollower {
public:
    virtual void FollowedMoved(std::uint32_t key) = 0;

protected:
    ~TransformFollower() = default;
};

}  // namespace engine
