// The first gift pack (form 167): a one-time pack sold through the store, queued as a home pop-up until
// it has been bought, with the time left when the configuration gives the offer an end.
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"
#include "runtime/timer/TimerHandle.h"
#include "runtime/tween/Tween.h"

namespace engine {
class Text;
}

namespace qk::main {

// Main thread only. The pack is granted only when the store confirms its payment (PurchaseGrants), once;
// the confirm is inert while the store answers, and a pack no longer available is not sold again.
class FirstChargeForm : public engine::Behaviour<FirstChargeForm, UGuiForm> {
public:
    static constexpr float CheckSeconds = 10.0f;      // game time between two looks at the end
    static constexpr float ScaleInSeconds = 0.3f;
    static constexpr float ScaleOutSeconds = 0.2f;
    static constexpr int ExpiredTip = 1354;
    static constexpr const char* FinishTimeKey = "FirstGiftEndTime";  // custom value, Unix ms

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // Stops the countdown; the next unlock notice or queued pop-up follows.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // With an end: at or past it a toast and the close, else the time left.
    void CheckFinishTime();
    // The panel shrinks, then the form closes at once; a second call does nothing.
    void ShowCloseAnim();
    void OnBtnCloseClick();
    void OnBtnBuyClick();

    // The offer's end from the configuration's custom value FinishTimeKey; 0 (no end) when it is not set
    // or not a number.
    static std::int64_t ConfiguredFinishTime();
    // "{0} day {1}:{2}": whole days, hours of the day and minutes of the hour, without leading zeros.
    static std::string TimeLeftText(std::int64_t leftMillis);

    std::int64_t FinishTime() const { return finishTime; }
    RewardAdOffer::State State() const { return m_Offer.GetState(); }

private:
    engine::Ref<engine::Transform> mContent;
    engine::Ref<engine::Text> mText_Time;
    std::int64_t finishTime = 0;  // 0: the offer does not end
    timer::TimerHandle mFimishTimer;
    tween::Tween m_Scale;
    bool m_Closing = false;
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
