// One pop-up opening's offer of a rewarded video: settled by its first successful press, so that a
// double press, a press while the video plays or a video answer after the pop-up closed grants nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

// A member of its pop-up. Main thread only.
class RewardAdOffer {
public:
    enum class State { Open, AdPending, Settled };

    // A new opening: presses work again; answers asked for in an earlier opening are dropped.
    void Open();
    // The opening ended: later presses and answers do nothing.
    void Close();
    // A plain press (decline, close): true, settling the offer, only while it is open.
    bool Settle();
    // The video press: while open, asks for the placement's rewarded video. Its success settles the offer
    // and runs `paid` once, while `owner` lives and the opening lasts; any other answer opens the offer
    // again, so the pop-up stays as it was.
    void ShowRewardAd(const engine::Ref<engine::Component>& owner, std::string_view placeId, std::function<void()> paid);

    State GetState() const { return m_State; }

private:
    State m_State = State::Settled;
    std::uint32_t m_Opening = 0;  // counts openings; an answer names the one it was asked in
};

// The video press of the skin pop-ups: sound 201, then while the offer is open "pop_up_skin_ads_click"
// and the video, whose success reports "pop_up_skin_ads_succeed" before `paid` runs.
void PressSkinVideo(RewardAdOffer& offer, const engine::Ref<engine::Component>& owner, std::string_view placeId,
                    std::function<void()> paid);

}  // namespace qk::main
