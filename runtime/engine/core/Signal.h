// Signals with subscription tokens: the engine's and the game's events and delegates.
// Handlers added during an Emit wait for the next one; handlers removed during an Emit are skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription; 0 is "none".
using SubscriptionToken = std::uint64_t;

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionToken Subscribe(Handler handler) {
        const SubscriptionToken token = ++m_LastToken;
        // During an Emit the slots must not move (a running handler lives in one), so newcomers wait.
        (m_EmitDepth > 0 ? m_Joining : m_Slots).push_back({token, std::move(handler), true});
        return token;
    }

    // Returns false when the token was not subscribed (already removed, or never).
    bool Unsubscribe(SubscriptionToken token) {
        Slot* slot = FindLive(token);
        if (!slot) return false;
        slot->alive = false;  // destroyed at the next compaction, never while it may be running
        m_HasDead = true;
        if (m_EmitDepth == 0) Compact();
        return true;
    }

    bool IsSubscribed(SubscriptionToken token) const {
        return const_cast<Signal*>(this)->FindLive(token) != nullptr;
    }

    void Clear() {
        for (auto& slot : m_Slots) slot.alive = false;
        m_Joining.clear();
        m_HasDead = true;
        if (m_EmitDepth == 0) Compact();
    }

    // Calls the handlers in subscription order. Steady state allocates nothing.
    void Emit(Args... args) {
        ++m_EmitDepth;
        const std::size_t count = m_Slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_Slots[i].alive) m_Slots[i].handler(args...);
        }
        if (--m_EmitDepth == 0) {
            if (m_HasDead) Compact();
            if (!m_Joining.empty()) {
                for (auto& slot : m_Joining) m_Slots.push_back(std::move(slot));
                m_Joining.clear();
            }
        }
    }

    std::size_t Count() const {
        std::size_t n = m_Joining.size();
        for (const auto& slot : m_Slots) n += slot.alive ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        SubscriptionToken token;
        Handler handler;
        bool alive;
    };

    Slot* FindLive(SubscriptionToken token) {
        if (token == 0) return nullptr;
        for (auto* list : {&m_Slots, &m_Joining})
            for (auto& slot : *list)
                if (slot.token == token) return slot.alive ? &slot : nullptr;
        return nullptr;
    }

    void Compact() {
        std::erase_if(m_Slots, [](const Slot& s) { return !s.alive; });
        std::erase_if(m_Joining, [](const Slot& s) { return !s.alive; });
        m_HasDead = false;
    }

    std::vector<Slot> m_Slots;
    std::vector<Slot> m_Joining;  // subscribed during an Emit; join when the outermost Emit ends
    SubscriptionToken m_LastToken = 0;
    int m_EmitDepth = 0;
    bool m_HasDead = false;
};

}  // namespace engine
