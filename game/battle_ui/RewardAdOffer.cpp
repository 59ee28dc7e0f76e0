// The states of a pop-up's video offer, and the skin pop-ups' video press.
#include "game/battle_ui/RewardAdOffer.h"

#include <utility>

#include "game/battle_ui/FormParts.h"
#include "game/sdk/SDKManager.h"

namespace qk::main {

// Guards a pop-up's video reward with a state and an opening counter. ShowRewardAd moves an open
// offer to AdPending, where Settle and further requests are refused until the answer settles or
// reopens it. Open and Close both raise the counter, so an answer from an earlier opening is
// dropped even if the pop-up is open again and waiting for another video.
void RewardAdOffer::Open() {
    m_State = State::Open;
    ++m_Opening;
}

void RewardAdOffer::Close() {
    m_State = State::Settled;
    ++m_Opening;
}

bool RewardAdOffer::Settle() {
    if (m_State != State::Open) return false;
    m_State = State::Settled;
    return true;
}

void RewardAdOffer::ShowRewardAd(const engine::Ref<engine::Component>& owner, std::string_view placeId,
                                 std::function<void()> paid) {
    if (m_State != State::Open) return;
    m_State = State::AdPending;
    const std::uint32_t opening = m_Opening;
    SDKManager::Instance().ShowRewardAd(placeId, [this, owner, opening, paid = std::move(paid)](const QKAdData& result) {
        // The offer is a member of its owner: alive while the owner is.
        if (!owner.Get() || m_Opening != opening || m_State != State::AdPending) return;
        if (result.mStatus != CallBackStatus::CALL_SUCCESS) {
            m_State = State::Open;
            return;
        }
        // Settled before the callback, so that whatever it calls already finds the offer closed to
        // presses.
        m_State = State::Settled;
        paid();
    });
}

void PressSkinVideo(RewardAdOffer& offer, const engine::Ref<engine::Component>& owner, std::string_view placeId,
                    std::function<void()> paid) {
    // The sound comes before the state check, so a refused press is still heard.
    FormParts::PlaySound(FormParts::PressSound);
    if (offer.GetState() != RewardAdOffer::State::Open) return;
    SDKManager& sdk = SDKManager::Instance();
    sdk.OnEventCount("pop_up_skin_ads_click", {});
    offer.ShowRewardAd(owner, placeId, [paid = std::move(paid)] {
        SDKManager::Instance().OnEventCount("pop_up_skin_ads_succeed", {});
        paid();
    });
}

}  // namespace qk::main
