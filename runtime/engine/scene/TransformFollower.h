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
//
// A follower told of thousands of such moves a frame may hand out a log (SetMoveLog): while it has
// room, each move is written into it, in order, instead of calling FollowedMovedTo, so a move costs a
// store rather than a call into the follower's scattered data. A full log calls FollowedMovedTo. The
// follower takes the logged moves, in order, before any it is called for, and before it changes a
// key or lets go of a transform.
class TransformFollower {
public:
    struct LoggedMove {
        std::uint32_t Key = 0;
        Vector3 WorldPosition;
    };

    virtual void FollowedMoved(std::uint32_t key) = 0;
    virtual void FollowedMovedTo(std::uint32_t key, Vector3 worldPosition) {
        (void)worldPosition;
        FollowedMoved(key);
    }

    // What a followed transform calls for a move of its position alone (see FollowedMovedTo).
    void MovedTo(std::uint32_t key, Vector3 worldPosition) {
        if (m_LoggedMoves < m_MoveLogSize) {
            m_MoveLog[m_LoggedMoves++] = {key, worldPosition};
        } else {
            FollowedMovedTo(key, worldPosition);
        }
    }

protected:
    ~TransformFollower() = default;

    // Moves go to `log` (room for `size`, kept by the follower) from now on; the log starts empty.
    void SetMoveLog(LoggedMove* log, std::uint32_t size) {
        m_MoveLog = log;
        m_MoveLogSize = size;
        m_LoggedMoves = 0;
    }
    // The moves logged since the log was last emptied, oldest first.
    const LoggedMove* MoveLog() const { return m_MoveLog; }
    std::uint32_t LoggedMoves() const { return m_LoggedMoves; }
    void EmptyMoveLog() { m_LoggedMoves = 0; }

private:
    LoggedMove* m_MoveLog = nullptr;
    std::uint32_t m_LoggedMoves = 0;
    std::uint32_t m_MoveLogSize = 0;
};

}  // namespace engine
