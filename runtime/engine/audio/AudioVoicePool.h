// Which source holds which of the backend's voices. When all are busy, a play takes the voice of
// the least important source, and only if that one ranks below it: a voice is never stolen from
// a higher priority. The loser keeps playing silently (virtual) and gets a voice back when one frees.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class AudioVoicePool {
public:
    static constexpr std::uint32_t kNoOwner = ~std::uint32_t{0};

    // Importance of a claim: lower priority value first (0 highest .. 256 lowest), then the newer
    // play (higher sequence) among equal priorities.
    struct Rank {
        int priority = 128;
        std::uint64_t sequence = 0;
        bool Outranks(const Rank& other) const {
            return priority != other.priority ? priority < other.priority : sequence > other.sequence;
        }
    };

    struct Claim {
        int voice = -1;                    // -1: every voice holds a more important source
        std::uint32_t stolenFrom = kNoOwner;  // the owner that lost the voice, if any
    };

    explicit AudioVoicePool(int voices);

    Claim Acquire(std::uint32_t owner, Rank rank);
    void Release(int voice);

    int VoiceCount() const { return static_cast<int>(m_Slots.size()); }
    std::uint32_t Owner(int voice) const;

private:
    struct Slot {
        std::uint32_t owner = kNoOwner;
        Rank rank;
    };
    std::vector<Slot> m_Slots;
};

}  // namespace engine
