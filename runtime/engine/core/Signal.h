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
        m_Slots.push_back({token, std::move(handler)});
        return token;
    }

    // Returns false when the token was not subscribed (already removed, or never).
    bool Unsubscribe(SubscriptionToken token) {
        for (auto& slot : m_Slots) {
            if (slot.token == token && slot.handler) {
                slot.handler = nullptr;
                m_HasDead = true;
                if (m_EmitDepth == 0) Compact();
                return true;
            }
        }
        return false;
    }

    bool IsSubscribed(SubscriptionToken token) const {
        if (token == 0) return false;
        for (const auto& slot : m_Slots)
            if (slot.token == token) return static_cast<bool>(slot.handler);
        return false;
    }

    void Clear() {
        for (auto& slot : m_Slots) slot.handler = nullptr;
        m_HasDead = true;
        if (m_EmitDepth == 0) Compact();
    }

    // Calls the handlers in subscription order.
    void Emit(Args... args) {
        ++m_EmitDepth;
        const std::size_t count = m_Slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the handler may unsubscribe itself, which clears the stored function.
            if (m_Slots[i].handler) {
                Handler handler = m_Slots[i].handler;
                handler(args...);
            }
        }
        if (--m_EmitDepth == 0 && m_HasDead) Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& slot : m_Slots) n += slot.handler ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        SubscriptionToken token;
        Handler handler;
    };

    void Compact() {
        std::erase_if(m_Slots, [](const Slot& s) { return !s.handler; });
        m_HasDead = false;
    }

    std::vector<Slot> m_Slots;
    SubscriptionToken m_LastToken = 0;
    int m_EmitDepth = 0;
    bool m_HasDead = false;
};

}  // namespace engine
