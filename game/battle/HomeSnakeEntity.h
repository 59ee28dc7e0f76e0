// The snake that roams the home screen behind the menus: the player's snake in the worn skin, wandering
// to random points, steering to touches and eating the coins the home screen puts out.
#pragma once

#include "game/battle/BaseCharacterEntity.h"
#include "game/wardrobe/NewShowSnakeSkinData.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// The rectangle wander targets are drawn in (canvas units of the UI camera).
struct HomeWanderArea {
    float MinX = 0.0f, MaxX = 0.0f, MinY = 0.0f, MaxY = 0.0f;

    // A canvas of that reference height on a screen of that pixel size, keeping margin from the edges.
    static HomeWanderArea For(float referenceHeight, float screenWidth, float screenHeight, float margin);
};

// Main thread only. Shown in the group "Player" with a HomeSnakeEntityData; never one of the battle's
// snakes. Drawn by the UI camera: while shown it owns the two cameras' culling masks.
class HomeSnakeEntity : public engine::Behaviour<HomeSnakeEntity, BaseCharacterEntity> {
public:
    static constexpr float HomeScale = 135.0f;       // 2.5 times a newborn battle snake
    static constexpr float GiveUpSeconds = 10.0f;    // a target not reached by then is given up
    static constexpr float ArriveDistance = 50.0f;
    static constexpr float CoinReachSquared = 10000.0f;  // the head eats the coin within 100 units

    float m_MinPosX = 0.0f, m_MaxPosX = 0.0f, m_MinPosY = 0.0f, m_MaxPosY = 0.0f;
    float m_ScreenSizeOffset = 100.0f;
    engine::Vector3 m_Target;
    bool m_IsArrive = false;
    float arriveTime = 0.0f;  // game time at which the current target is given up
    engine::Vector3 coinPos;  // zero: no coin out
    NewShowSnakeSkinData mShowSnakeSkinData;
    int m_ExpressionId = 0;

    // Steers to pos at boost speed (the home screen calls it while the screen is touched).
    void RefreshTargetPos(engine::Vector3 pos);

    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    bool IsBattleSnake() const override { return false; }

private:
    // The worn skin's look; false (the default look stays) when the skin service has none.
    bool TakeWornSkin();
    void Dress();
    // "ResetHomeSnake": new colours always, the face and tail only when the expression changed.
    void ReDress();
    void SetWanderArea();
    void StepWander();
    void StepCoin();
    void Steer();
    // The UI camera draws the snake's layers while it is shown; both cameras go back at hide.
    void SetCameraMasks(bool shown);

    void OnHomeSnakeNotice(appfw::EventSender sender, const QKEventArgs& e);
    void OnWardrobeNotice(appfw::EventSender sender, const QKEventArgs& e);
    void Subscribe();
    void Unsubscribe();

    appfw::EventComponent* mEvents = nullptr;  // the component subscribed to, from show to hide
    appfw::EventToken m_RenderToken = 0;
    appfw::EventToken m_LengthToken = 0;
};

}  // namespace qk::main
