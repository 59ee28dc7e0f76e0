// The home screen dressed for the seasonal event: opened in place of the normal home screen (form 100)
// while the running event's window names its layout. It shows the coins, level and experience, runs the
// home coin game and the online reward, queues the daily sign-in and starts battles as the home screen
// does, with an event-pass button, a rewarded-video coin button and feature buttons that unlock with the
// number of battles played.
#pragma once

#include <cstdint>
#include <string>

#include "framework/core/QKEventArgs.h"
#include "game/menus/HomeScreenBase.h"
#include "game/ui/RewardAdOffer.h"
#include "runtime/appfw/event/EventComponent.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace qk::main {

struct ActivityHomeFormNodes : HomeScreenNodes {
    engine::Ref<engine::Animator> Animator;  // trigger "Close" at the battle start
    engine::Ref<engine::Image> mImage_Exp;
    engine::Ref<engine::Text> mText_Exp;
    engine::Ref<engine::GameObject> mBattlePassBtn;
    engine::Ref<engine::GameObject> mAdGetCoinBtn;
    engine::Ref<engine::GameObject> mScoreGainBtn;
    engine::Ref<engine::Text> mScoreLanguage;
    engine::Ref<engine::GameObject> mSlotsBtn;

    static ActivityHomeFormNodes Find(const engine::Transform& root, const char* owner);
};

// Main thread only. Registered with GameService as the event-period home screen while open. Its buttons
// are live from the first frame.
class ActivityHomeForm : public engine::Behaviour<ActivityHomeForm, HomeScreenBase> {
public:
    static constexpr std::string_view Layout = "ActivityHomeForm";  // in the home screen's module
    static constexpr float EntryWaitSeconds = 1.0f;  // before the snake and the pop-up queue
    static constexpr int AdCoins = 100;
    static constexpr const char* AdPlacement = "sp07";
    static constexpr std::string_view EventHead = "Activity_ActivityHome/ui_Home_box_5_4";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void OnOpenUIFormSuccess(appfw::EventSender sender, const appfw::GameEventArgs& e);

    // The four feature buttons shown by their unlock state (which also unlocks and queues the notices).
    void CheckBtnState();
    void RefreshPlayerLevelAndExpSlider();
    // The 1 s tick: the slots and wheel badges.
    void SlotRegain();

    // The buttons.
    bool AllowClickBtn();
    void OnBattleBtnClick();
    void OnShopBtnClick();
    void OnActivityBtnClick();
    void OnAddGoldBtnClick();
    void OnPlayerHeadClick();
    void OnTaskBtnClick();
    void OnRankingBtnClick();
    void OnSettingBtnClick();
    void OnChallengeBtnClick();
    void OnTurnTableClick();
    void OnBtnMoreGameClick();
    void OnAdGetCoinBtnClick();
    void OnOnLineTaskBtnClick();
    void OnBattlePassClick();
    void OnScoreGainBtnClick();
    void OnSlotsBtnClick();
    void OnFirstBtnClick();
    void OnSignInBtnClick();
    void OnBtnLastGameClick();

    const ActivityHomeFormNodes& Nodes() const { return m_Nodes; }

protected:
    const HomeScreenNodes& ScreenNodes() const override { return m_Nodes; }
    // Anywhere on the form, the middle included.
    engine::Vector2 DrawCoinPlace(engine::Vector2 half) const override;
    bool ShowsClaimLookWhenDue() const override { return true; }

private:
    void Open(UIFormId formId);
    void ShowName();
    void ShowHead(bool eventHead);
    engine::Sequence ShowUnlockForm();

    ActivityHomeFormNodes m_Nodes;
    RewardAdOffer m_AdOffer;
    std::int64_t onLineTime = 0;
    bool m_MultiTouchWas = true;  // the engine's setting before the opening, given back on closing
};

}  // namespace qk::main
