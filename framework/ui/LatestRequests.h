// Which picture request of a target is the newest: a recycled list cell asks for one picture after
// another, and only the last one asked may land on it, however late the earlier ones complete.
#pragma once

#include <cstdint>
#include <map>

#include "runtime/engine/scene/Object.h"

namespace qk {

// Main thread only. Holds an entry only while a target has a request waiting.
class LatestRequests {
public:
    // A request that will complete later: it supersedes every earlier one of the target. 0 for no target.
    std::uint64_t Begin(engine::ObjectId target) {
        if (target == 0) return 0;
        const std::uint64_t request = ++m_Last;
        m_Waiting.insert_or_assign(target, request);
        return request;
    }
    // The target was served at once: whatever it still waited for is stale.
    void Supersede(engine::ObjectId target) { m_Waiting.erase(target); }
    // Whether the request is still the target's newest; ends the wait when it is (true at most once).
    bool Complete(engine::ObjectId target, std::uint64_t request) {
        const auto waiting = m_Waiting.find(target);
        if (waiting == m_Waiting.end() || waiting->second != request) return false;
        m_Waiting.erase(waiting);
        return true;
    }
    void Clear() { m_Waiting.clear(); }

private:
    std::map<engine::ObjectId, std::uint64_t> m_Waiting;
    std::uint64_t m_Last = 0;
};

}  // namespace qk
