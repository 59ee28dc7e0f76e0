// What the normal home screen and the event-period one share: the home coin game, the home snake's
// steering, the online reward's button and claim, the coin counter, the flights into it and the
// feature buttons' places for the unlock fly-in.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "game/menus/HomeScreenNodes.h"
#include "game/ui/BigNum.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIFormId.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/timer/TimerHandle.h"

namespace qk::main {

class HomeSnakeEntity;

// Main thread only. Not a component of its own: each home screen derives from it.
class HomeScreenBase : public UGuiForm {
public:
    static constexpr int NoSnake = 110;           // mHomeSnakeEntityId before a snake is shown
    static constexpr int FlyEffectTypeId = 8001;  // the coin and goods flights' entity row
    static constexpr int Coins = 11001;
    static constexpr float CoinShowSeconds = 20.0f;
    static constexpr float BattleCloseSeconds = 0.5f;  // after the loading screen opened

    // The world position of a feature's button (142, 146, 154, 156); zero for any other id.
    engine::Vector3 GetPos(UIFormId uIFormId) const;

    void RefreshGoldText();

    // The coin game and the online reward.
    void CreateCoin();
    void ChangeHomeSnakePos(engine::Vector2 pos);
    void ShowOnLineTask();
    void OnOnLineTaskBtnClick();

    int EatCount() const { return eatCount; }
    int HomeSnakeEntityId() const { return mHomeSnakeEntityId; }
    bool CoinShown() const;

protected:
    using UGuiForm::UGuiForm;

    virtual const HomeScreenNodes& ScreenNodes() const = 0;
    // Where a new coin lies, in anchored units of a form whose half size is `half`.
    virtual engine::Vector2 DrawCoinPlace(engine::Vector2 half) const;
    // Whether a counting step whose time is up already shows the claimable look.
    virtual bool ShowsClaimLookWhenDue() const { return false; }

    // Steers the home snake while a pointer or the left mouse button is down.
    void SteerByPointer();
    // The first coin CoinShowSeconds from now.
    void StartCoinTimer();
    // The home snake (type 3001) when it does not exist yet, and the league's check with it.
    void ShowHomeSnake();
    void OnCoinEaten();
    void FlyCoins(int count, engine::Vector3 from, bool burst);
    void FlyGoods(int count, const std::string& icon, int goodsId);
    engine::Vector3 WorldPos(const engine::Transform* part) const;
    void CancelTimer(timer::TimerHandle& handle);
    // The battle's loading screen closed; with user data (only the start-up's loading layer gives it) the
    // loading layer is told to close itself too.
    void CloseLoading(const std::any& userData);
    void ShowVersionText();
    // The battle start when a loading screen (form 102) opened, whoever opened it: `look` dresses the
    // screen for it, and the screen closes BattleCloseSeconds later. One battle per opening.
    void StartBattleOnLoading(const appfw::GameEventArgs& e, const char* owner, const std::function<void()>& look);
    // The coin hidden, its count reset and the snake forgotten, as on closing.
    void ResetCoinGame();

    float coinShowInterval = CoinShowSeconds;
    int eatCount = 0;
    BigNum playerGold;
    int mHomeSnakeEntityId = NoSnake;
    engine::Ref<HomeSnakeEntity> mHomeSnakeEntity;
    engine::Vector3 mHomeSnakePos;
    engine::Vector2 screenSize;  // the canvas's size in units
    engine::Vector2 size;        // half the form's rectangle
    timer::TimerHandle coinTimer;
    timer::TimerHandle guideTimer;
    timer::TimerHandle mHomeFormTimer;
    timer::TimerHandle mOnLineTimer;
};

}  // namespace qk::main
