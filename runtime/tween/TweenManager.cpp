// The tween pool: slot reuse, ids, the registry of live managers that handles resolve through, the
// per-frame tick and creation of tweens, shakes and sequences.
#include "runtime/tween/TweenManager.h"

#include <algorithm>
#include <cassert>

#include "runtime/engine/time/Time.h"
#include "runtime/tween/ShakePath.h"

namespace tween {
namespace {

// An id holds the slot in its low 24 bits and the tween's serial in the 40 above: serial 5 in slot
// 3 gives 5 * 16777216 + 3 = 83886083.
constexpr int kIndexBits = 24;
constexpr std::uint64_t kIndexMask = (std::uint64_t{1} << kIndexBits) - 1;
constexpr std::uint64_t kSerialMask = (std::uint64_t{1} << (64 - kIndexBits)) - 1;

// Main thread only, like every tween call.
std::vector<TweenManager*>& LiveManagers() {
    static std::vector<TweenManager*> managers;
    return managers;
}

// One counter serves all managers, so an id made by one does not match a slot of another.
std::uint64_t NextTweenSerial() {
    static std::uint64_t serial = 0;
    serial = (serial + 1) & kSerialMask;
    // Serial 0 marks a slot without a tween, and id 0 means no tween, so the wrap skips it.
    if (serial == 0) serial = 1;
    return serial;
}

std::uint64_t NextManagerSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

}  // namespace

TweenManager::TweenManager(std::size_t reservedTweens) : m_Serial(NextManagerSerial()) {
    m_Slots.resize(reservedTweens);
    m_Free.reserve(reservedTweens);
    // Handed out lowest index first.
    for (std::size_t i = reservedTweens; i > 0; --i) m_Free.push_back(static_cast<std::uint32_t>(i - 1));
    m_Active.reserve(reservedTweens);
    LiveManagers().push_back(this);
}

// Once off the list, the manager's ids stop resolving and its frame hook finds no match.
TweenManager::~TweenManager() { std::erase(LiveManagers(), this); }

// Managers are listed in order of construction, so destroying the newest makes the one before it
// current again.
TweenManager* TweenManager::Current() {
    const auto& managers = LiveManagers();
    return managers.empty() ? nullptr : managers.back();
}

void TweenManager::AttachTo(engine::FrameLoop& loop) {
    // Captures the serial, not the pointer: a later manager could be built at the same address and
    // would then be ticked by this hook too.
    loop.Stage(engine::FrameStage::Tweens).Subscribe([serial = m_Serial] {
        for (TweenManager* manager : LiveManagers())
            if (manager->m_Serial == serial)
                manager->Tick(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
    });
}

detail::TweenState* TweenManager::Resolve(TweenId id, TweenManager** owner, std::uint32_t* index) {
    if (id == 0) return nullptr;
    const auto slot = static_cast<std::uint32_t>(id & kIndexMask);
    const std::uint64_t serial = id >> kIndexBits;
    for (TweenManager* manager : LiveManagers()) {
        // Pools differ in size, so the slot is checked against each before it is read. A serial
        // mismatch means the slot has since been released or reused.
        if (slot < manager->m_Slots.size() && manager->IsCurrent(slot, serial)) {
            if (owner) *owner = manager;
            if (index) *index = slot;
            return &manager->m_Slots[slot];
        }
    }
    return nullptr;
}

TweenId TweenManager::MakeId(std::uint32_t index) const {
    return (m_Slots[index].serial << kIndexBits) | index;
}

std::uint32_t TweenManager::Create(detail::TweenKind kind, float duration) {
    std::uint32_t index;
    if (!m_Free.empty()) {
        // The slot released last is reused first, along with the vector storage Release left in
        // it.
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        assert(m_Slots.size() < kIndexMask && "too many tweens at once");
        index = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    detail::TweenState& s = m_Slots[index];
    s.serial = NextTweenSerial();
    s.kind = kind;
    // Written so that NaN, like a negative duration, becomes 0.
    s.duration = duration > 0.0f ? duration : 0.0f;
    s.ease = m_DefaultEase;
    m_Active.push_back(index);
    return index;
}

void TweenManager::Tick(float gameDelta, float realDelta) {
    // While this scope lives, Kill only marks tweens dead; their slots are released when the
    // outermost scope ends.
    BusyScope busy(*this);
    // Tweens created by callbacks during this tick wait for the next one.
    const std::size_t count = m_Active.size();
    // Goes by index because a callback that makes a tween appends to m_Active, which may move its
    // storage.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = m_Active[i];
        detail::TweenState& s = m_Slots[index];
        if (s.dead || !s.playing || s.complete) continue;
        if (!s.TargetAlive()) {
            Kill(index);
            continue;
        }
        const float delta = s.clock == TweenClock::Real ? realDelta : gameDelta;
        // A zero delta leaves the tween untouched, with no update callback. With gameDelta 0 and
        // realDelta 0.016, only real-clock tweens advance.
        if (!(delta > 0.0f)) continue;
        // Goto returns false when a callback killed the tween. With autoKill off, a complete tween
        // keeps its slot and later ticks skip it.
        if (Goto(index, s.elapsed + delta) && s.complete && s.autoKill) Kill(index);
    }
}

Tween TweenManager::Shake(TweenGetter<engine::Vector3> getter, TweenSetter<engine::Vector3> setter, float duration,
                          const ShakeSettings& settings) {
    const std::uint32_t index = Create(detail::TweenKind::Shake, duration);
    detail::TweenState& s = m_Slots[index];
    s.valueKind = detail::ValueKind::Vector3;
    // Replaces the manager's default ease that Create has just set.
    s.ease = Ease::Linear;
    s.getter = std::move(getter);
    s.setter = std::move(setter);
    // Takes the duration from the state, where Create has already clamped it to 0 or more.
    detail::MakeShakePoints(settings, s.duration, s.shakePoints);
    return Tween(MakeId(index));
}

TweenSequence TweenManager::CreateSequence() {
    return TweenSequence(MakeId(Create(detail::TweenKind::Sequence, 0.0f)));
}

int TweenManager::KillAll(TargetId target, KillMode mode) {
    // Target 0 would match every tween in KillMatching, so it kills nothing here. Property 0
    // matches any property, and kNoSlot exempts no tween.
    return target == 0 ? 0 : KillMatching(target, 0, detail::kNoSlot, mode);
}

int TweenManager::KillAll(KillMode mode) { return KillMatching(0, 0, detail::kNoSlot, mode); }

int TweenManager::ActiveCount() const {
    int count = 0;
    // Killed tweens stay listed until their slots are released, so a count taken inside a callback
    // must skip them.
    for (const std::uint32_t index : m_Active) count += m_Slots[index].dead ? 0 : 1;
    return count;
}

}  // namespace tween
