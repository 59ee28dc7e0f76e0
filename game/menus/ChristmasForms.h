// The holiday pack (form 139), sold through the store with a countdown to the end of its offer, and its
// reward form (140), which shows what the paid pack granted.
#pragma once

#include <chrono>
#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/ui/Curvy_Sin.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"
#include "runtime/tween/Tween.h"

namespace engine {
class Text;
}

namespace qk::main {

class QKShopInfo;
class UISnakeEntity;

// Main thread only. No screen opens it; it works opened by its id. The pack (PurchaseGrants) is granted
// only when the store confirms its payment, once; the confirm is inert while the store answers.
class ChristmasPurchaseForm : public engine::Behaviour<ChristmasPurchaseForm, UGuiForm> {
public:
    static constexpr int PackFormId = 139;  // the shop row of the pack names this form

    void OnInit(const std::any& userData) override;
    // Without the pack's shop row the form closes at once.
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // The time left, shown; at the end the text empties, the badge hides and the countdown stops.
    void RefreshTime();
    void OnCloseClick();
    void OnBuyClick();

    // The first shop row of this form; null when there is none.
    static const QKShopInfo* PackRow();
    // Under a day "HH: MM:SS"; otherwise "{days}d {hours}h", the hours one more when minutes are left over.
    static std::string CountdownText(std::chrono::milliseconds left);

    bool IsCountingDown() const { return mRefreshTime; }
    RewardAdOffer::State State() const { return m_Offer.GetState(); }

private:
    engine::Ref<engine::Transform> mDiscountTip;
    engine::Ref<UISnakeEntity> mUISnakeEntity;
    engine::Ref<engine::Text> mText_Time;
    QKTimeUtils::DateTime mDateTime{};
    bool mRefreshTime = false;
    Curvy_Sin mCurvy_Sin{0.8f, -0.5f, 0.5f};
    RewardAdOffer m_Offer;
};

// Opened only by the holiday pack once its payment was confirmed: the glows turn, the coin amount shows.
class ChristmasRewardForm : public engine::Behaviour<ChristmasRewardForm, UGuiForm> {
public:
    static constexpr float GlowTurnSeconds = 6.0f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnDefineClick();

private:
    engine::Ref<engine::Text> mText_Number;
    engine::Ref<engine::Transform> mlight[3];
    tween::Tween mTweener[3];
};

}  // namespace qk::main
