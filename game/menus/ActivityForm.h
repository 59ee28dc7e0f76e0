// The event form (181): the event's remaining time, the ducks on a bar with five boxes, the ultimate
// rewards with their use buttons, the duck ad with its cool-down, and the doors to the event pass (182)
// and to the event battle.
#pragma once

#include <array>
#include <memory>

#include "framework/core/QKEventArgs.h"
#include "framework/core/QKTimeUtils.h"
#include "game/menus/ActivityTips.h"
#include "game/ui/BigNum.h"
#include "game/ui/FormOwned.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"
#include "runtime/timer/TimerHandle.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace skeleton {
class SkeletonGraphic;
}

namespace qk::main {

enum class ActivityRewardType {
    SnakeReward = 0,
    FoodReward = 1,
    MapReward = 2,
    Box1Reward = 3,
    Box2Reward = 4,
    Box3Reward = 5,
    Box4Reward = 6,
    Box5Reward = 7,
};

// Main thread only. Everything shown is read from the event service and the goods on each opening. The
// duck ad pays once per opening (RewardAdOffer), and only when its cool-down has passed at the moment the
// video answers. The form closes itself when the event's time is up (checked at opening and every minute).
class ActivityForm : public engine::Behaviour<ActivityForm, UGuiForm> {
public:
    static constexpr int Boxes = 5;
    static constexpr const char* AdPlacement = "sp20";
    static constexpr float FinishTickSeconds = 60.0f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void RefreshTime();
    void RefreshDuckNums();
    void RefreshBoxStatus(bool init);
    void RefreshBtnStatus();
    void RefreshBtnTime();
    void CloseTip();
    void CloseLastTip();
    void ShowSnakeTip(int index);
    void ShowFoodTip();
    void ShowMapTip();
    // Box 1 to 5 pressed: an openable box goes to the box form, any other shows its goods.
    void ShowBoxTip(int box);
    void ShowBoxReward();
    void OnBtnShowVIPFormClick();
    void OnBtnPlayClick();
    void OnBtnAdClick();
    void OnButtonClose();

    bool BoxComplete(int box) const { return box >= 1 && box <= Boxes && m_BoxComplete[box - 1]; }
    ActivityRewardType LastTip() const { return rewardTip; }
    RewardAdOffer::State AdState() const { return m_Offer.GetState(); }

private:
    void CancelTimer(timer::TimerHandle& handle);
    ItemRender* TipOf(ActivityRewardType type);
    void SetBoxAnimation(int box, const char* name);
    void OnDuckAdPaid();

    engine::Ref<engine::Text> activityFinishTime;
    FormOwned<std::unique_ptr<RewardTipItem>> snakeTipItem;
    FormOwned<std::unique_ptr<RewardTipItem>> foodTipItem;
    FormOwned<std::unique_ptr<RewardTipItem>> mapTipItem;
    FormOwned<std::array<std::unique_ptr<BoxRewardTipItem>, Boxes>> boxTipItems;
    engine::Ref<engine::Text> textDucksNum;
    engine::Ref<engine::Slider> imageSlider;
    std::array<engine::Ref<skeleton::SkeletonGraphic>, Boxes> boxAnimationStates;
    engine::Ref<engine::Transform> btnVip;
    engine::Ref<engine::Transform> btnPlay;
    engine::Ref<engine::Transform> btnAd;
    engine::Ref<engine::Transform> adTip;
    engine::Ref<engine::Text> adTime;
    timer::TimerHandle mTimer;
    timer::TimerHandle finishTimer;
    QKTimeUtils::DateTime finishTime{};
    std::array<bool, Boxes> m_BoxComplete{};
    ActivityRewardType rewardTip = ActivityRewardType::SnakeReward;
    BigNum duckBigNum;
    engine::Vector3 startPos1;
    engine::Vector3 startPos2;
    int boxId = 0;
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
