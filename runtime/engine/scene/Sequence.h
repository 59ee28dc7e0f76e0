// Step sequences: C++20 coroutines owned by a component (Component::StartSequence) that wait for
// frames, game seconds, real seconds, a condition, or a nested sequence, stepped once per frame.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "runtime/engine/scene/Object.h"

namespace engine {

class SequenceRunner;
class Sequence;

// What a suspended sequence waits for; filled by the wait objects below, read by the runner.
struct SequenceWait {
    enum class Kind : std::uint8_t { NextFrame, GameTime, Realtime, Predicate };
    Kind kind = Kind::NextFrame;
    bool resumeWhen = true;                // Predicate: the value of the predicate that ends the wait
    double until = 0.0;                    // GameTime / Realtime: clock value (s) that ends the wait
    bool (*predicate)(void*) = nullptr;    // Predicate: called with `context` once per frame
    void* context = nullptr;
};

// The coroutine promise of Sequence. Knows the runner slot of the sequence it belongs to, so that
// waits deep inside nested sequences reach the one record the runner steps.
class SequencePromise {
public:
    Sequence get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<SequencePromise> h) noexcept {
                return h.promise().Finish();
            }
            void await_resume() noexcept {}
        };
        return FinalAwaiter{};
    }
    void return_void() noexcept {}
    // An exception escaping a sequence is logged and stops the whole sequence (nested ones included).
    void unhandled_exception() noexcept;

    // Used by the wait objects when the coroutine suspends on them.
    void Wait(const SequenceWait& wait) const;

    // Coroutine frames are kept for reuse by size (SequenceFrames.cpp): pickups and effects start
    // sequences by the hundred a minute, and a battle's steady frames allocate nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

private:
    friend class SequenceRunner;
    friend class Sequence;
    std::coroutine_handle<> Finish() noexcept;

    SequenceRunner* m_Runner = nullptr;
    std::uint32_t m_Slot = 0;
    std::coroutine_handle<> m_Continuation;  // the sequence that awaits this one, if any
};

// The return type of a step-sequence coroutine. Created suspended; runs once handed to
// Component::StartSequence, or when awaited from another sequence (`co_await Child();`), which runs
// the child at once, inside the parent, and resumes the parent the moment the child ends.
// A member coroutine captures `this`; that is safe because a sequence never outlives its owner.
class [[nodiscard]] Sequence {
public:
    using promise_type = SequencePromise;

    Sequence(Sequence&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    auto operator co_await() && noexcept {
        struct NestedAwaiter {
            std::coroutine_handle<SequencePromise> child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<SequencePromise> parent) noexcept {
                return Sequence::Enter(child, parent);
            }
            void await_resume() const noexcept {}
        };
        return NestedAwaiter{m_Handle};
    }

private:
    friend class SequencePromise;
    friend class SequenceRunner;
    explicit Sequence(std::coroutine_handle<SequencePromise> handle) : m_Handle(handle) {}
    static std::coroutine_handle<> Enter(std::coroutine_handle<SequencePromise> child,
                                         std::coroutine_handle<SequencePromise> parent) noexcept;
    std::coroutine_handle<SequencePromise> Release() { return std::exchange(m_Handle, {}); }
    void Reset() {
        if (m_Handle) m_Handle.destroy();
        m_Handle = {};
    }

    std::coroutine_handle<SequencePromise> m_Handle;
};

inline Sequence SequencePromise::get_return_object() noexcept {
    return Sequence(std::coroutine_handle<SequencePromise>::from_promise(*this));
}

// A started sequence. Stale handles (finished, stopped, owner gone) are harmless: IsRunning is false
// and Stop does nothing. 0 means none.
class SequenceHandle {
public:
    SequenceHandle() = default;
    bool IsValid() const { return m_Sequence != 0; }  // was filled by StartSequence
    bool IsRunning() const;
    // Stops the sequence now (if it is the one running, once it next suspends). False when not running.
    bool Stop() const;
    bool operator==(const SequenceHandle&) const = default;

private:
    friend class Component;
    SequenceHandle(ObjectId owner, std::uint64_t sequence) : m_Owner(owner), m_Sequence(sequence) {}
    ObjectId m_Owner = 0;
    std::uint64_t m_Sequence = 0;
};

// ---- Wait objects. Each can be kept and awaited again, by several sequences: the deadline is taken
// when a sequence starts waiting, never stored in the object. Every wait but a condition that already
// holds lasts at least until the next frame's sequence stage.

// Resumes in the next frame's sequence stage.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) const { h.promise().Wait({}); }
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time: never ends while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) const;
    void await_resume() const noexcept {}
};

// Waits until the predicate returns `ResumeWhen`; checked once per frame in the sequence stage, and
// not at all (no wait) when it already does. The object must outlive the wait (a co_await temporary does).
template <class Predicate, bool ResumeWhen>
class WaitForCondition {
public:
    explicit WaitForCondition(Predicate predicate) : m_Predicate(std::move(predicate)) {}
    bool await_ready() { return static_cast<bool>(m_Predicate()) == ResumeWhen; }
    void await_suspend(std::coroutine_handle<SequencePromise> h) {
        SequenceWait wait;
        wait.kind = SequenceWait::Kind::Predicate;
        wait.resumeWhen = ResumeWhen;
        wait.predicate = &Call;
        wait.context = &m_Predicate;
        h.promise().Wait(wait);
    }
    void await_resume() const noexcept {}

private:
    static bool Call(void* predicate) { return static_cast<bool>((*static_cast<Predicate*>(predicate))()); }
    Predicate m_Predicate;
};

inline WaitForNextFrame NextFrame() { return {}; }
inline WaitForSeconds WaitSeconds(float seconds) { return {seconds}; }
inline WaitForSecondsRealtime WaitSecondsRealtime(float seconds) { return {seconds}; }
// Resumes once `predicate()` is true.
template <class Predicate>
WaitForCondition<Predicate, true> Until(Predicate predicate) {
    return WaitForCondition<Predicate, true>(std::move(predicate));
}
// Resumes once `predicate()` is false.
template <class Predicate>
WaitForCondition<Predicate, false> While(Predicate predicate) {
    return WaitForCondition<Predicate, false>(std::move(predicate));
}

}  // namespace engine
