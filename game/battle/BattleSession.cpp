// The battle token, its start mark and the once-per-battle booking.
#include "game/battle/BattleSession.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qk::main {

void BattleSession::Begin(double now) {
    ++m_Token;
    m_StartedAt = now;
}

int BattleSession::DurationSeconds(double now) const {
    if (!m_StartedAt || !(now > *m_StartedAt)) return 0;
    // std::nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int>(std::min(std::nearbyint(now - *m_StartedAt), static_cast<double>(INT_MAX)));
}

bool BattleSession::TryBook() {
    if (m_Token == 0 || m_BookedToken == m_Token) return false;
    m_BookedToken = m_Token;
    return true;
}

}  // namespace qk::main
