// Which source holds which voice. A linear scan: the voice count is small (tens) and fixed, and
// the lowest free voice is always taken so that assignment is deterministic.
#include "runtime/engine/audio/AudioVoicePool.h"

#include <cassert>

namespace engine {

AudioVoicePool::AudioVoicePool(int voices) : m_Slots(static_cast<std::size_t>(voices)) { assert(voices > 0); }

AudioVoicePool::Claim AudioVoicePool::Acquire(std::uint32_t owner, Rank rank) {
    assert(owner != kNoOwner);
    int weakest = -1;
    for (int i = 0; i < VoiceCount(); ++i) {
        Slot& slot = m_Slots[static_cast<std::size_t>(i)];
        if (slot.owner == kNoOwner) {
            slot = {owner, rank};
            return {i, kNoOwner};
        }
        if (weakest < 0 || m_Slots[static_cast<std::size_t>(weakest)].rank.Outranks(slot.rank)) weakest = i;
    }
    Slot& victim = m_Slots[static_cast<std::size_t>(weakest)];
    if (!rank.Outranks(victim.rank)) return {};
    const std::uint32_t stolenFrom = victim.owner;
    victim = {owner, rank};
    return {weakest, stolenFrom};
}

void AudioVoicePool::Release(int voice) {
    assert(voice >= 0 && voice < VoiceCount());
    m_Slots[static_cast<std::size_t>(voice)].owner = kNoOwner;
}

std::uint32_t AudioVoicePool::Owner(int voice) const {
    assert(voice >= 0 && voice < VoiceCount());
    return m_Slots[static_cast<std::size_t>(voice)].owner;
}

}  // namespace engine
