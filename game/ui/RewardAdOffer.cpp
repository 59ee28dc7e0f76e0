// The states of a pop-up's video offer.
#include "game/ui/RewardAdOffer.h"

#include <utility>

namespace qk::main {

// Moves the offer between Open, AdPending and Settled so that one press at a time can act on it.
// ShowRewardAd and Purchase take it to AdPending, and their answer either settles it or opens it
// again. Each answer carries the m_Opening it was asked in, so a late one cannot change the state
// of a newer opening.
void RewardAdOffer::Open() {
    m_State = State::Open;
    ++m_Opening;
}

void RewardAdOffer::Close() {
    m_State = State::Settled;
    // Counting here too ends the actions made by WhileOpening, which compare the number and not
    // the state.
    ++m_Opening;
}

bool RewardAdOffer::Settle() {
    if (m_State != State::Open) return false;
    m_State = State::Settled;
    return true;
}

bool RewardAdOffer::Withdraw() {
    if (m_State == State::Settled) return false;
    m_State = State::Settled;
    return true;
}

void RewardAdOffer::ShowRewardAd(const engine::Ref<engine::Component>& owner, const AdShow& show,
                                 std::function<void()> paid) {
    if (m_State != State::Open) return;
    // Set before show runs, because the answer may come inside that call and is dropped unless the
    // state is AdPending.
    m_State = State::AdPending;
    const std::uint32_t opening = m_Opening;
    show([this, owner, opening, paid = std::move(paid)](const QKAdData& result) {
        // The offer is a member of its owner: alive while the owner is.
        if (!owner.Get() || m_Opening != opening || m_State != State::AdPending) return;
        if (result.mStatus != CallBackStatus::CALL_SUCCESS) {
            m_State = State::Open;
            return;
        }
        // Settled first, so a press made from within paid finds the offer no longer open.
        m_State = State::Settled;
        paid();
    });
}

void RewardAdOffer::Purchase(const engine::Ref<engine::Component>& owner, const PurchaseShow& show,
                             std::function<void()> grant, std::function<void()> shown) {
    if (m_State != State::Open) return;
    m_State = State::AdPending;
    const std::uint32_t opening = m_Opening;
    show([this, owner, opening, grant = std::move(grant), shown = std::move(shown)](const QKPurchaseData& result) {
        // `this` is read only while its owner lives.
        const bool lasts = owner.Get() && m_Opening == opening && m_State == State::AdPending;
        if (!result.IsPaid()) {
            if (lasts) m_State = State::Open;
            return;
        }
        grant();
        if (!lasts) return;
        m_State = State::Settled;
        shown();
    });
}

std::function<void()> RewardAdOffer::WhileOpening(const engine::Ref<engine::Component>& owner,
                                                  std::function<void()> action) const {
    // The number is taken at wrapping: an action wrapped in opening 3 lapses when Close makes it
    // 4, and stays lapsed when Open makes it 5.
    return [this, owner, opening = m_Opening, action = std::move(action)] {
        if (owner.Get() && m_Opening == opening) action();
    };
}

}  // namespace qk::main
