// The home screen (form 100): the hub between battles. It shows the player's coins, level and name,
// the wandering home snake with its coin game and the online reward, opens every menu, queues the
// day's pop-ups and starts the battle when the loading screen opens.
#pragma once

#include <string>

#include "framework/core/QKEventArgs.h"
#include "game/menus/HomeFormNodes.h"
#include "game/menus/HomeScreenBase.h"
#include "game/ui/UIFormId.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/timer/TimerHandle.h"

namespace qk::main {

// Main thread only. Registered with GameService while open, so that the unlock notices fly to its
// buttons and the fly effects know a home screen is up. Every button is inert from the opening until
// 1.5 s later (the entry steps), at the battle start and after the close; the battle buttons also while
// the pop-up queue holds or shows a pop-up.
class HomeForm : public engine::Behaviour<HomeForm, HomeScreenBase> {
public:
    static constexpr float EntryWaitSeconds = 1.0f;   // before the snake and the pop-ups
    static constexpr float LiveWaitSeconds = 0.5f;    // then the buttons go live
    static constexpr float CloseAnimationSeconds = 0.5f;

    void OnInit(const std::any& userData) override;
    // The opening sequence; userData is the start-up's LoginIn only when the loading layer opens it.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    // Steering the home snake while a pointer is down, then the rolling background.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    // The battle start: a loading screen (form 102) opened, whoever opened it.
    void OnOpenUIFormSuccess(appfw::EventSender sender, const appfw::GameEventArgs& e);
    void CheckBtnState();
    void CheckGameData();
    void CheckActivity();
    void CheckMaskStatus();
    void RefreshPlayerLevelAndExpSlider();
    void RefreshPlayerInfo();
    // The 1 s tick: the wheel badge.
    void SlotRegain();

    // The buttons.
    void OnBattleBtnClick();
    void OnBtnLastGameClick();
    void OnShopBtnClick();
    void OnAddGoldBtnClick();
    void OnChallengeBtnClick();
    void OnBtnActivityClick();
    void OnPlayerHeadClick();
    void OnTaskBtnClick();
    void OnRankingBtnClick();
    void OnSettingBtnClick();
    void OnTurnTableClick();
    void OnBtnSignInClick();
    void OnSignInBtnClick();
    void OnFirstChargeBtnClick();
    void OnDownLoadBtnClick();
    void OnBtnMoreGameClick();

#ifdef SNAKE_DEV_TOOLS
    // Test hooks: a local notification 20 s later, and the clocks in the log.
    std::string PushInputField;
    void AddPushTime();
    void ShowTime();
    // The P key opens the questionnaire.
    void CheckDevKeys();
#endif

    bool IsInert() const { return isAnimation; }
    const HomeFormNodes& Nodes() const { return m_Nodes; }

protected:
    const HomeScreenNodes& ScreenNodes() const override { return m_Nodes; }

private:
    // Sound 201, the close animation, and 0.5 s later the form by id (the shop is 114), unless the
    // buttons are inert.
    void OpenAfterCloseAnimation(UIFormId formId);
    // Sound 201 and the form by id without user data, unless the buttons are inert.
    void OpenPlain(UIFormId formId);
    bool BattleButtonsShut() const;
    void SetAnimator(bool show, bool close);
    // The entry step sequence: the home snake, the league's check, the unlock notices and the pop-up
    // queue, then the buttons go live.
    engine::Sequence ShowUnlockForm();

    HomeFormNodes m_Nodes;
    bool isAnimation = false;
    bool IsActivity = true;  // this instance may still queue the event form
    timer::TimerHandle m_CloseAnimationTimer;
};

}  // namespace qk::main
