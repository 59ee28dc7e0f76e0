// The handles' queries and controls, resolved through the tween's manager.
#include "runtime/tween/Tween.h"

#include "runtime/tween/TweenManager.h"

namespace tween {
namespace {

// The top-level tween a control call may act on, with its manager; nested tweens are refused.
detail::TweenState* Controllable(TweenId id, TweenManager** owner, std::uint32_t* index) {
    detail::TweenState* s = TweenManagerAccess::Resolve(id, owner, index);
    // Resolve fills owner and index before this test, so they may be set even when a nested tween
    // is refused: callers must check the returned pointer.
    return s && s->parent == detail::kNoSlot ? s : nullptr;
}

}  // namespace

detail::TweenState* TweenHandle::State() const { return TweenManagerAccess::Resolve(m_Id, nullptr, nullptr); }

bool TweenHandle::IsActive() const {
    const detail::TweenState* s = State();
    return s && !s->complete;
}

bool TweenHandle::IsPlaying() const {
    const detail::TweenState* s = State();
    return s && !s->complete && s->playing;
}

bool TweenHandle::IsComplete() const {
    const detail::TweenState* s = State();
    return s && s->complete;
}

float TweenHandle::Elapsed() const {
    const detail::TweenState* s = State();
    return s ? static_cast<float>(s->elapsed) : 0.0f;
}

float TweenHandle::Duration() const {
    const detail::TweenState* s = State();
    // While speedBased is set, duration still holds the speed given at creation, so 0 is reported
    // rather than a speed read as seconds.
    return s && !s->speedBased ? s->duration : 0.0f;
}

bool TweenHandle::Kill(KillMode mode) const {
    TweenManager* manager = nullptr;
    std::uint32_t index = 0;
    if (!Controllable(m_Id, &manager, &index)) return false;
    TweenManagerAccess::Kill(*manager, index, mode);
    return true;
}

bool TweenHandle::Complete() const {
    TweenManager* manager = nullptr;
    std::uint32_t index = 0;
    if (!Controllable(m_Id, &manager, &index)) return false;
    // The result of CompleteNow is dropped: true means the tween was found, even if one of its
    // callbacks killed it on the way.
    TweenManagerAccess::CompleteNow(*manager, index);
    return true;
}

bool TweenHandle::Pause() const {
    detail::TweenState* s = Controllable(m_Id, nullptr, nullptr);
    if (s) s->playing = false;
    return s != nullptr;
}

bool TweenHandle::Play() const {
    detail::TweenState* s = Controllable(m_Id, nullptr, nullptr);
    // On a complete tween this sets the flag only. Tick still skips it until Restart clears
    // complete.
    if (s) s->playing = true;
    return s != nullptr;
}

bool TweenHandle::Restart() const {
    TweenManager* manager = nullptr;
    std::uint32_t index = 0;
    if (!Controllable(m_Id, &manager, &index)) return false;
    return TweenManagerAccess::Restart(*manager, index);
}

void TweenHandle::KillOthersOnProperty() const {
    TweenManager* manager = nullptr;
    std::uint32_t index = 0;
    const detail::TweenState* s = Controllable(m_Id, &manager, &index);
    // KillMatching reads 0 as "any", so a tween lacking a target or property must not get there:
    // it would stop unrelated tweens. Passing index spares this tween itself.
    if (s && s->target != 0 && s->property != 0)
        TweenManagerAccess::KillMatching(*manager, s->target, s->property, index, KillMode::Stop);
}

Tween Tween::From() const {
    return With([](detail::TweenState& s) {
        if (s.kind != detail::TweenKind::Value) return;
        const bool alive = s.TargetAlive();
        // The getter may reach into the target, so with the target gone the stored start stands
        // in.
        const detail::Lanes now = alive ? detail::Read(s.getter) : s.start;
        // With the target at 3 and an end of 10, start becomes 10 and end 3, and the setter puts
        // the target at 10 at once.
        s.start = s.end;
        s.end = now;
        // The new end is an absolute value just read; left relative, 3 would count as an offset
        // from 10.
        s.relative = false;
        s.startFixed = true;
        if (alive) detail::Write(s.setter, s.start);
    });
}

}  // namespace tween
