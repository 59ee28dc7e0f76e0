// The parts' recorded poses, the scale tweens, the title's drop and the one pending close.
#include "game/ui/BaseFormShowAni.h"

#include "framework/core/GameEntryBase.h"
#include "runtime/timer/TimerScheduler.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// Animates the pop-up's parts between nothing and the poses recorded in Awake, and delays the
// close until the shrink is over. Enabling starts the pop in; PlayClose starts the shrink and one
// timer of the same length, whose handle in m_CloseTimer also tells whether a close is pending.
void ScaleFromTo(engine::Transform& part, engine::Vector3 from, engine::Vector3 to) {
    part.SetLocalScale(from);
    tween::Scale(part, to, BaseFormShowAni::ScaleSeconds).SetClock(tween::TweenClock::Real).Replace();
}

}  // namespace

void BaseFormShowAni::ReadFields(engine::TemplateFields& fields) {
    ReferenceFields.Read(*this, fields);
    fields.Read("mIsScale", mIsScale);
}

void BaseFormShowAni::Awake() {
    const engine::Ref<engine::Transform> parts[] = {mTitle, mBtnClose, mCtnGold, mContent};
    for (int i = 0; i < 4; ++i) {
        // The poses must be recorded before OnEnable sets the scales to zero, or zero would become
        // the scale to grow back to. Index 0 has to stay the title, since PlayEnterMove picks it
        // by that number.
        m_Parts[i].transform = parts[i];
        if (engine::Transform* part = parts[i].Get()) {
            m_Parts[i].basePosition = part->LocalPosition();
            m_Parts[i].baseScale = part->LocalScale();
        }
    }
}

void BaseFormShowAni::OnEnable() {
    if (mIsScale) PlayEnterScale();
}

void BaseFormShowAni::OnDisable() {
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(m_CloseTimer);
    m_CloseTimer = {};
}

void BaseFormShowAni::PlayEnterScale() {
    for (const Part& part : m_Parts)
        if (engine::Transform* shown = part.transform.Get()) ScaleFromTo(*shown, engine::Vector3(), part.baseScale);
}

void BaseFormShowAni::PlayCloseScale() {
    for (const Part& part : m_Parts)
        if (engine::Transform* shown = part.transform.Get()) ScaleFromTo(*shown, part.baseScale, engine::Vector3());
}

bool BaseFormShowAni::IsClosing() const {
    const timer::TimerScheduler* timers = GameEntryBase::Timer;
    return timers && timers->IsRunning(m_CloseTimer);
}

void BaseFormShowAni::PlayClose(std::function<void()> action) {
    if (IsClosing()) return;
    if (mIsScale) PlayCloseScale();
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    if (!timers) return;
    m_CloseTimer = timers->Once(
        ScaleSeconds,
        [this, action = std::move(action)] {
            // The handle is cleared before the action runs, so IsClosing is already false inside
            // it, and an action that disables the pop-up leaves OnDisable no running close to
            // cancel.
            m_CloseTimer = {};
            if (action) action();
        },
        timer::TimerClock::Real, *this);
}

void BaseFormShowAni::PlayEnterMove() {
    engine::Transform* title = m_Parts[0].transform.Get();
    if (!title) return;
    const engine::Vector3 base = m_Parts[0].basePosition;
    // With a recorded y of 20 the title jumps to 120 and slides back to 20 in half a second; x and
    // z stay as recorded.
    title->SetLocalPosition({base.x, base.y + MoveDistance, base.z});
    tween::LocalMoveY(*title, base.y, MoveSeconds).SetClock(tween::TweenClock::Real).Replace();
}

}  // namespace qk::main
