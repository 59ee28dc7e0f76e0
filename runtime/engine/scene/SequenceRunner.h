// The scene's store of running step sequences: a slot table (index + generation ids) of coroutine
// frames with what each waits for, stepped in start order during the frame's sequence stage.
#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

#include "runtime/engine/scene/Sequence.h"

namespace engine {

class Component;

class SequenceRunner {
public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    // Takes the sequence over and runs it at once up to its first wait. Returns its id (never 0 for a
    // real sequence); the id of a sequence that ended without waiting is already stale.
    std::uint64_t Start(Component& owner, Sequence sequence);
    // Frames of a sequence that is not executing are destroyed at once; the executing one (a sequence
    // stopping itself or its owner) is destroyed as soon as it suspends. False when not running.
    bool Stop(std::uint64_t id);
    void StopAll(const Component& owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t RunningCount() const { return m_Records.size() - m_Free.size(); }

    // Resumes, in start order, every sequence whose wait has ended. Sequences started during the step
    // wait for the next one.
    void Step();

private:
    friend class SequencePromise;
    friend class Sequence;

    struct Record {
        std::coroutine_handle<SequencePromise> root;
        std::coroutine_handle<> leaf;  // innermost nested sequence: the one that waits
        Component* owner = nullptr;
        SequenceWait wait;
        std::int64_t waitFrame = 0;  // frame the wait began in
        std::uint32_t generation = 1;
        bool live = false;
        bool busy = false;  // executing, or its condition is being evaluated: its frames must stay
        bool stopRequested = false;
        bool finished = false;
    };

    std::uint64_t IdOf(std::uint32_t slot) const;
    Record* Find(std::uint64_t id);
    bool IsDue(std::uint32_t slot, std::int64_t frame);
    void Resume(std::uint32_t slot);
    void Destroy(std::uint32_t slot);

    // Called from the coroutines through their promise.
    void SetWait(std::uint32_t slot, const SequenceWait& wait);
    void SetLeaf(std::uint32_t slot, std::coroutine_handle<> leaf) { m_Records[slot].leaf = leaf; }
    void RequestStop(std::uint32_t slot) { m_Records[slot].stopRequested = true; }
    bool IsStopRequested(std::uint32_t slot) const { return m_Records[slot].stopRequested; }
    void MarkFinished(std::uint32_t slot) { m_Records[slot].finished = true; }

    std::vector<Record> m_Records;
    std::vector<std::uint32_t> m_Free;
    std::vector<std::uint64_t> m_Active;  // ids in start order; stale ids are dropped after each step
};

}  // namespace engine
