// Starting, stepping and stopping step sequences, and the promise/awaiter hooks that report waits,
// nesting and completion to the runner.
#include "runtime/engine/scene/SequenceRunner.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/time/Time.h"

namespace engine {

// ---- Promise and awaiters

void SequencePromise::Wait(const SequenceWait& wait) const { m_Runner->SetWait(m_Slot, wait); }

// Throws the exception again to get at its text; one that is not a std::exception keeps the
// default text. The stop is only requested, because the frames are still executing: Resume
// destroys them once control is back, and Finish sees the flag and does not continue an enclosing
// sequence.
void SequencePromise::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Sequence stopped by an exception: " + what);
    m_Runner->RequestStop(m_Slot);
}

// A nested sequence makes its parent the leaf again and returns its handle, so the parent runs on
// within the same Resume. A root has no continuation: it marks the record finished, and the no-op
// handle gives control back to Resume, which destroys the frames.
std::coroutine_handle<> SequencePromise::Finish() noexcept {
    if (m_Continuation) {
        if (m_Runner->IsStopRequested(m_Slot)) return std::noop_coroutine();
        m_Runner->SetLeaf(m_Slot, m_Continuation);
        return m_Continuation;
    }
    m_Runner->MarkFinished(m_Slot);
    return std::noop_coroutine();
}

// The child shares its parent's runner and slot, so a nest of sequences has one record and one id,
// and a wait at any depth lands in that record. With the child as leaf, the next Resume continues
// it directly, without passing through its parents.
std::coroutine_handle<> Sequence::Enter(std::coroutine_handle<SequencePromise> child,
                                        std::coroutine_handle<SequencePromise> parent) noexcept {
    SequencePromise& p = parent.promise();
    SequencePromise& c = child.promise();
    c.m_Runner = p.m_Runner;
    c.m_Slot = p.m_Slot;
    c.m_Continuation = parent;
    p.m_Runner->SetLeaf(p.m_Slot, child);
    return child;
}

// Suspended at game time 10.0 with 0.5 seconds, the sequence is due in the first step at 10.5 or
// later. Zero or negative seconds still wait for a later frame, as IsDue refuses the frame the
// wait began in.
void WaitForSeconds::await_suspend(std::coroutine_handle<SequencePromise> h) const {
    SequenceWait wait;
    wait.kind = SequenceWait::Kind::GameTime;
    wait.until = Time::TimeAsDouble() + seconds;
    h.promise().Wait(wait);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<SequencePromise> h) const {
    SequenceWait wait;
    wait.kind = SequenceWait::Kind::Realtime;
    wait.until = Time::UnscaledTimeAsDouble() + seconds;
    h.promise().Wait(wait);
}

// ---- Runner

SequenceRunner::~SequenceRunner() {
    // The scene stops every sequence while destroying its objects; this catches any left over.
    for (std::uint32_t slot = 0; slot < m_Records.size(); ++slot)
        if (m_Records[slot].live) m_Records[slot].root.destroy();
}

// Slot 3 in generation 2 gives 0x200000003. Generations start at 1 and skip 0, so no id is 0.
std::uint64_t SequenceRunner::IdOf(std::uint32_t slot) const {
    return (static_cast<std::uint64_t>(m_Records[slot].generation) << 32) | slot;
}

// The cast keeps the slot half of the id. An id from an earlier use of the slot fails the
// generation test, and so does 0.
SequenceRunner::Record* SequenceRunner::Find(std::uint64_t id) {
    const auto slot = static_cast<std::uint32_t>(id);
    if (slot >= m_Records.size()) return nullptr;
    Record& r = m_Records[slot];
    return r.live && r.generation == (id >> 32) ? &r : nullptr;
}

bool SequenceRunner::IsRunning(std::uint64_t id) const { return const_cast<SequenceRunner*>(this)->Find(id); }

std::uint64_t SequenceRunner::Start(Component& owner, Sequence sequence) {
    const std::coroutine_handle<SequencePromise> root = sequence.Release();
    if (!root) return 0;
    std::uint32_t slot;
    if (!m_Free.empty()) {
        slot = m_Free.back();
        m_Free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_Records.size());
        m_Records.emplace_back();
    }
    Record& r = m_Records[slot];
    r.root = root;
    r.leaf = root;
    r.owner = &owner;
    r.live = true;
    r.stopRequested = false;
    r.finished = false;
    root.promise().m_Runner = this;
    root.promise().m_Slot = slot;
    ++owner.m_SequenceCount;
    // Taken before Resume: a sequence that ends without waiting is destroyed there, which raises
    // the generation, and IdOf would then name the slot's next user.
    const std::uint64_t id = IdOf(slot);
    // Listed before it runs, so that sequences it starts itself come after it in start order.
    m_Active.push_back(id);
    Resume(slot);
    return id;
}

void SequenceRunner::SetWait(std::uint32_t slot, const SequenceWait& wait) {
    Record& r = m_Records[slot];
    r.wait = wait;
    r.waitFrame = Time::FrameCount();
}

bool SequenceRunner::Stop(std::uint64_t id) {
    Record* r = Find(id);
    if (!r || r->stopRequested) return false;
    if (r->busy)
        r->stopRequested = true;
    else
        Destroy(static_cast<std::uint32_t>(id));
    return true;
}

void SequenceRunner::StopAll(const Component& owner) {
    if (owner.m_SequenceCount == 0) return;
    // By index, as destructors run by Stop may start sequences and so grow m_Active.
    for (std::size_t i = 0; i < m_Active.size(); ++i) {
        const Record* r = Find(m_Active[i]);
        if (r && r->owner == &owner) Stop(m_Active[i]);
    }
}

void SequenceRunner::Step() {
    const std::int64_t frame = Time::FrameCount();
    const std::size_t count = m_Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t id = m_Active[i];
        // Looked up again at its turn, since a sequence resumed earlier in this loop may have
        // stopped this one.
        if (Find(id) && IsDue(static_cast<std::uint32_t>(id), frame)) Resume(static_cast<std::uint32_t>(id));
    }
    std::erase_if(m_Active, [this](std::uint64_t id) { return !Find(id); });
}

bool SequenceRunner::IsDue(std::uint32_t slot, std::int64_t frame) {
    const Record& r = m_Records[slot];
    if (r.stopRequested || frame <= r.waitFrame) return false;
    switch (r.wait.kind) {
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::GameTime:
            return Time::TimeAsDouble() >= r.wait.until;
        case SequenceWait::Kind::Realtime:
            return Time::UnscaledTimeAsDouble() >= r.wait.until;
        case SequenceWait::Kind::Predicate:
            break;
    }
    // The condition is game code: it may stop this sequence (then its frames must outlive the call)
    // or start others (which may move the records).
    m_Records[slot].busy = true;
    const bool value = r.wait.predicate(r.wait.context);
    Record& after = m_Records[slot];
    after.busy = false;
    if (after.stopRequested) {
        Destroy(slot);
        return false;
    }
    // With resumeWhen true the sequence waits until the condition holds, with false for as long as
    // it holds.
    return value == after.wait.resumeWhen;
}

void SequenceRunner::Resume(std::uint32_t slot) {
    m_Records[slot].busy = true;
    const std::coroutine_handle<> leaf = m_Records[slot].leaf;
    leaf.resume();
    Record& r = m_Records[slot];  // the vector may have grown meanwhile
    r.busy = false;
    if (r.finished || r.stopRequested) Destroy(slot);
}

void SequenceRunner::Destroy(std::uint32_t slot) {
    Record& r = m_Records[slot];
    assert(r.live && !r.busy);
    const std::coroutine_handle<SequencePromise> root = r.root;
    --r.owner->m_SequenceCount;
    r.root = {};
    r.leaf = {};
    r.owner = nullptr;
    r.live = false;
    if (++r.generation == 0) r.generation = 1;
    // Destroying the frames runs destructors of game code, which may start or stop sequences: the slot
    // is already dead, and is only reused once its frames are gone.
    root.destroy();
    m_Free.push_back(slot);
}

}  // namespace engine
