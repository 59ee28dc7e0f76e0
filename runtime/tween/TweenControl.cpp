// Control of running tweens: completing, restarting, killing (one, by target, or all) and the
// release of killed slots back to the pool.
#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/tween/TweenManager.h"

namespace tween {

bool TweenManager::CompleteNow(std::uint32_t index) {
    BusyScope busy(*this);
    detail::TweenState& s = m_Slots[index];
    const std::uint64_t serial = s.serial;
    if (s.loops < 0) {
        // An endless tween ends with the loop it is in: that loop becomes its last.
        const double played = s.started ? s.elapsed - s.delay : 0.0;
        const double loop = s.duration > 0.0f ? std::floor(std::max(played, 0.0) / s.duration) : 0.0;
        s.loops = static_cast<int>(std::min(loop + 1.0, static_cast<double>(std::numeric_limits<int>::max())));
    }
    // Past any end: Goto stops at the end of the last loop (known only once a speed-based tween starts).
    if (!Goto(index, std::numeric_limits<double>::infinity()) || !IsCurrent(index, serial)) return false;
    if (s.autoKill) Kill(index);
    return true;
}

bool TweenManager::Restart(std::uint32_t index) {
    BusyScope busy(*this);
    detail::TweenState& s = m_Slots[index];
    const std::uint64_t serial = s.serial;
    if (s.started && !Goto(index, 0.0)) return false;
    if (!IsCurrent(index, serial)) return false;
    s.elapsed = 0.0;
    s.completedLoops = 0;
    s.complete = false;
    s.playing = true;
    return true;
}

void TweenManager::Kill(std::uint32_t index) {
    detail::TweenState& s = m_Slots[index];
    if (s.dead || s.serial == 0) return;
    s.dead = true;
    for (const detail::SequenceEntry& entry : s.entries)
        if (entry.child != detail::kNoSlot) Kill(entry.child);
    m_HasDead = true;
    if (m_Busy == 0) ReleaseDead();
}

void TweenManager::Kill(std::uint32_t index, KillMode mode) {
    // Busy: a slot released by the completion could otherwise be handed to a tween its callbacks make.
    BusyScope busy(*this);
    if (mode == KillMode::Complete && !m_Slots[index].complete) CompleteNow(index);
    Kill(index);
}

int TweenManager::KillMatching(TargetId target, TweenProperty property, std::uint32_t except, KillMode mode) {
    BusyScope busy(*this);
    int killed = 0;
    // Completion callbacks may create tweens; those are not part of this kill.
    const std::size_t count = m_Active.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = m_Active[i];
        const detail::TweenState& s = m_Slots[index];
        if (s.dead || index == except) continue;
        if (target != 0 && s.target != target) continue;
        if (property != 0 && s.property != property) continue;
        Kill(index, mode);
        ++killed;
    }
    return killed;
}

void TweenManager::Release(std::uint32_t index) {
    detail::TweenState& s = m_Slots[index];
    for (const detail::SequenceEntry& entry : s.entries)
        if (entry.child != detail::kNoSlot) Release(entry.child);
    // A fresh state, keeping the vectors' storage for the slot's next tween.
    std::vector<engine::Vector3> shakePoints = std::move(s.shakePoints);
    std::vector<detail::SequenceEntry> entries = std::move(s.entries);
    shakePoints.clear();
    entries.clear();
    s = detail::TweenState{};
    s.shakePoints = std::move(shakePoints);
    s.entries = std::move(entries);
    m_Free.push_back(index);
}

void TweenManager::ReleaseDead() {
    // Destroying a callback may run code that kills more tweens: those are caught by the next pass.
    ++m_Busy;
    while (m_HasDead) {
        m_HasDead = false;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_Active.size(); ++i) {
            const std::uint32_t index = m_Active[i];
            if (m_Slots[index].dead)
                Release(index);
            else
                m_Active[kept++] = index;
        }
        m_Active.resize(kept);
    }
    --m_Busy;
}

}  // namespace tween
