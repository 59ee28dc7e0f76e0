// One pop-up opening's offer of a rewarded video or a store purchase: settled by its first successful
// press, so that a double press, a press while the video plays or the store answers, or a video answer
// after the pop-up closed grants nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/platform/AdRecords.h"
#include "framework/platform/PurchaseRecords.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

// A member of its pop-up: Open in OnOpen, Close in OnClose. Main thread only.
class RewardAdOffer {
public:
    enum class State { Open, AdPending, Settled };

    using AdAnswer = std::function<void(const QKAdData& result)>;
    // Shows the video and calls the answer once, maybe later (RewardVideo(placeId) in game/sdk).
    using AdShow = std::function<void(AdAnswer answer)>;
    using PurchaseAnswer = std::function<void(const QKPurchaseData& result)>;
    // Asks the store and calls the answer once, maybe later (StorePurchase(productId) in game/sdk).
    using PurchaseShow = std::function<void(PurchaseAnswer answer)>;

    // A new opening: presses work again; answers asked for in an earlier opening are dropped.
    void Open();
    // The opening ended: later presses and answers do nothing.
    void Close();
    // A plain press (decline, close, a clock running out): true, settling the offer, only while it is open.
    bool Settle();
    // A decline that also works while the video plays: true, settling the offer, unless it was settled;
    // the video's answer is then dropped.
    bool Withdraw();
    // The video press: while open, `show`s the video. Its success settles the offer and runs `paid` once,
    // while `owner` lives and the opening lasts; any other answer opens the offer again, so the pop-up
    // stays as it was.
    void ShowRewardAd(const engine::Ref<engine::Component>& owner, const AdShow& show, std::function<void()> paid);
    // The buy press, settled like the video press except that paid goods are the player's: a confirmed
    // purchase runs `grant` even when the opening ended or its owner went meanwhile (so `grant` must hold
    // nothing of the pop-up), then `shown` only while `owner` lives and the opening lasts. Any other
    // answer opens the offer again while its opening lasts.
    void Purchase(const engine::Ref<engine::Component>& owner, const PurchaseShow& show, std::function<void()> grant,
                  std::function<void()> shown);
    // `action` wrapped to run only while `owner` lives and this opening lasts (another ad's answer, a timer).
    std::function<void()> WhileOpening(const engine::Ref<engine::Component>& owner, std::function<void()> action) const;

    State GetState() const { return m_State; }
    bool IsOpen() const { return m_State == State::Open; }

private:
    State m_State = State::Settled;
    std::uint32_t m_Opening = 0;  // counts openings and closes; an answer names the one it was asked in
};

}  // namespace qk::main
