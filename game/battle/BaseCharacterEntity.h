// The one snake class behind the player's snake, the computer snakes, the home-screen snake and the
// showcase snake: its life cycle, size, motion and score, with its body, looks, reactions, power-ups and
// death held by owned collaborators.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Entity.h"
#include "framework/core/QKEventArgs.h"
#include "game/battle/ExpressionTypes.h"
#include "game/battle/SnakeBody.h"
#include "game/battle/SnakeDeath.h"
#include "game/battle/SnakeLooks.h"
#include "game/battle/SnakeNamedParts.h"
#include "game/battle/SnakePowerUps.h"
#include "game/battle/SnakeReactions.h"
#include "game/data/GameMode.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Vector2.h"

namespace qk::main {

class SnakeData;
class SnakeTail;
class SnakeEntityDataNew;
struct FakeAIData;

// Abstract: concrete snakes derive through engine::Behaviour<Self, BaseCharacterEntity>. Main thread only.
// Shown in the entity group "Player" with a SnakeEntityDataNew; the root stays at the spawn position and
// only the head moves. The collaborators hold no pointer back: the snake hands itself to each operation,
// so a copy made by Instantiate never reaches the original.
class BaseCharacterEntity : public qk::Entity {
public:
    // ---- Link (set at show)
    SnakeEntityDataNew* mSnakeEntityDataNew = nullptr;  // the show payload; none outside show..hide
    GameMode mGameMode = GameMode::Endless;
    std::string PlayerName;

    // ---- Size and motion
    float m_Score = 0.0f;   // never below 0
    float M_Scale = 54.0f;  // 54..216
    int TurnSpeedWeakTimes = 1;
    int TargetLength = 0;   // segments the body grows to
    float MoveSpeed = 0.0f;  // u/s
    float TurnSpeed = 0.0f;  // degrees per 1/60 s
    bool isSpeedUpMode = false;
    float SpeedUpTime = 0.0f;
    engine::Quaternion RunTimeRotation;
    engine::Vector2 moveDirection;

    // ---- Life
    bool m_Dead = false;
    bool isModel = false;
    int KillCount = 0;
    std::vector<int> EatenFoodIds;
    static constexpr std::size_t EatenFoodsAhead = 2048;  // room reserved when the snake is made
    int mFoodNum = 0;  // foods eaten by the player's snake; not reset at show

    // ---- The collaborators, valid as long as the snake.
    SnakeBody& Segments() { return m_Body; }
    SnakeLooks& Looks() { return m_Looks; }
    SnakePowerUps& PowerUps() { return m_PowerUps; }
    const SnakePowerUps& PowerUps() const { return m_PowerUps; }
    SnakeDeath& Death() { return m_Death; }
    SnakeReactions& Reactions() { return m_Reactions; }

    // ---- What the snake gains
    virtual void GetCoin();
    virtual void EatFood(int foodID, float scoreFactor);
    // Base part: score, length, size, turn speed and the roster score. Subclasses multiply first.
    virtual void AddScore(float score, bool showHint);
    virtual void EatProp(int propID);
    virtual void OnEat() {}
    virtual void AddDuck() {}

    // ---- Looks (SnakeLooks, SnakeReactions)
    void SetColorList(std::span<const int> list) { m_Looks.SetColorList(list); }
    // At show, once the colour list is set: the head and tail pictures, or none where the skin animates.
    void ShowInitHeadAndTail(bool head, bool tail) { m_Looks.ShowInitHeadAndTail(*this, head, tail); }
    // The animated face (with an animated head) and the tail of expression row id.
    void LoadFaceAndTail(int id, ExpressionType type) { m_Looks.LoadFaceAndTail(*this, id, type); }
    // The static eyes and mouth of those static-face rows; the animated head item goes back.
    void LoadEyesAndMouth(int eyesId, int mouthId) { m_Looks.LoadEyesAndMouth(*this, eyesId, mouthId); }
    void LoadEyesAndMouth() { m_Looks.LoadEyesAndMouth(*this); }
    void LoadPart(StaticFacePart part, int id) { m_Looks.LoadPart(*this, part, id); }
    void ClearStaticFace() { m_Looks.ClearStaticFace(*this); }
    // Recolours a snake already grown (a new skin): the head and tail pictures, or none where the skin
    // animates, and every segment in turn; nothing with an empty colour list.
    void ChangeColorOrSkin(bool head, bool tail) { m_Looks.ChangeColorOrSkin(*this, head, tail); }
    void LoadFaceOrStaticParts(int id, ExpressionType type) { m_Looks.LoadFaceOrStaticParts(*this, id, type); }
    void RedressAs(const NewShowSnakeSkinData& look, int& expressionId) { m_Looks.RedressAs(*this, look, expressionId); }
    void ShowDecorate(int staticFaceId) { m_Looks.ShowDecorate(*this, staticFaceId); }
    void LoadReactionGroup(int id) { m_Reactions.LoadReactionGroup(id); }
    // Nothing when dead; the animated head, if any, follows the face's priority rule.
    virtual void PlayExpressionByType(ExpressionSceneType type) { m_Looks.PlayExpression(*this, type); }
    ExpressionItem* HeadExpressionItem() const { return m_Looks.HeadExpressionItem(); }
    // Plays that animation on the animated head, when one is loaded.
    void ChangeExpressionType(ExpressionType type);

    // ---- Death (SnakeDeath)
    // The death sequence (effect, reactions, blink, coin at the head, body into food); nothing when
    // already dead. The player's and the computer snakes add their own steps.
    virtual void Dead();
    // Counts a kill and plays the kill reaction.
    virtual void AddKillCount();
    // Turns a dead snake's body into a food trail (through the roster), once per death; nothing while
    // alive. The blink and a death effect both ask for it: the first one does it.
    void HideMyBody() { m_Death.HideMyBody(*this); }
    bool BodyHidden() const { return m_Death.BodyHidden(); }

    // ---- Motion rules
    void RotateToDirection(engine::Vector2 dir, bool immediate);
    // Moves the head along its up axis by MoveSpeed x deltaSeconds, doubled (SnakeSpeedUpTimes) while boosting.
    void MoveHead(float deltaSeconds);
    engine::Quaternion GetRunTimeRotation() const { return RunTimeRotation; }
    float GetCurrentScaleStep() const { return m_Body.currentStep; }

    // ---- Body (SnakeBody)
    void CreateBody() { m_Body.CreateBody(*this); }
    // Samples the body for the death's food when isPos, then gives every segment back.
    void ClearAllBody(bool isPos);
    int GetBodyLength() const;
    // The per-frame follow step; the subclasses call it after moving and turning the head.
    void CtrlBodyAndTailUpdate(float deltaSeconds);
    const SnakeBodyChain& Body() const { return m_Body.Chain(); }

    // ---- Power-ups (SnakePowerUps)
    bool HasBuff(int buffId) const { return m_PowerUps.HasBuff(buffId); }
    // Every pending power-up end runs now and its timer is cancelled (the death calls this).
    void ClearPropTimers() { m_PowerUps.Stop(*this, true); }
    void ShowInvincibleAnim(bool state) { m_PowerUps.ShowInvincibleAnim(*this, state); }
    void PlayTurnToEffect(bool on) { SnakeNamedParts::Show(m_Named.EffTurnTo, on); }
    // With true: hides the previous spawn marker and shows a new one at the root (scale M_Scale x 1.5,
    // standing while the body grows); its id goes to spawnId. With false: hides the marker, spawnId 0.
    void ShowSpawnEffect(bool show);

    // ---- Parts and roster
    engine::GameObject* GetSnakeHead() const;
    SnakeTail* GetSnakeTail() const;
    engine::Transform& GetFoodFinderTrans() const;
    FakeAIData* Roster() const;
    int GetTeamId() const;
    int GetGoldNum() const;
    int GetKillNum() const;
    bool IsDead() const { return m_Dead; }
    bool Invincible() const { return m_PowerUps.Invincible(); }
    // Whether the head is within the main camera's view grown by 1.2 x M_Scale on every side, measured
    // as a distance: inside the circle through that grown view's corners. False without a main camera
    // or a head.
    bool IsHeadInCamera() const;

    // The notification 6004 handler: "EatInvincibleProp" takes the power-up it carries.
    void OnBattleNotification(appfw::EventSender sender, const QKEventArgs& e);

    void OnInit(EntityUserData userData) override;
    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    BaseCharacterEntity() = default;
    BaseCharacterEntity(const BaseCharacterEntity& other) = default;

    // The player's start bonus (better vision) joins the invincibility of the battle start.
    virtual bool IsPlayerSnake() const { return false; }
    // A snake of the battle joins the battle services' live snakes while shown; the home-screen snake
    // does not.
    virtual bool IsBattleSnake() const { return true; }
    // The player's snake adds its sounds and vibration to an expression.
    virtual void OnExpressionPlayed(ExpressionSceneType) {}
    // The dead snake's body has just turned into food (the player's hand-off starts here).
    virtual void OnBodyTurnedToFood() {}
    // A food was eaten while the battle runs, before its score is added.
    virtual void CountFood(int foodID) {}
    // Ends a running power-up of that id at once ("complete now"), applies it again and starts its timer
    // of `seconds` in full.
    void RestartPowerUp(int propID, float seconds) { m_PowerUps.Restart(*this, propID, seconds); }
    // What a power-up does while it runs and what its end undoes.
    virtual void StartPropEffect(int propID) { m_PowerUps.StartEffect(*this, propID); }
    virtual void EndPropEffect(int propID) { m_PowerUps.EndEffect(*this, propID); }
    // The mode's base speed, plus the speed power-up while it runs.
    float BaseMoveSpeed() const;
    // The power-up's row score with the Eat reaction, while the battle runs; false without a row.
    bool GainPropScore(int propID);
    // The display snakes (home screen, wardrobe) hide their entity on the render-change event HideEntity;
    // the subscription's token on `events`.
    appfw::EventToken HideOnRenderChange(appfw::EventComponent& events);
    // The direction arrow: shown or hidden, and put on the head pointing along a direction.
    void ShowArrow(bool show) { SnakeNamedParts::Show(m_Named.Arrow, show); }
    void PointArrow(engine::Vector3 position, engine::Vector2 direction);

private:
    // The collaborators reach the parts, the hooks and the life serial.
    friend class SnakeBody;
    friend class SnakeDeath;
    friend class SnakeLooks;
    friend class SnakePowerUps;
    friend class SnakeReactions;

    engine::Ref<SnakeData> m_Parts;
    SnakeNamedParts m_Named;
    int m_LifeSerial = 0;  // grows at every show and hide; prop timers of an older life do nothing
    int spawnId = 0;       // the spawn marker's entity; 0: none

    SnakeBody m_Body;
    SnakeLooks m_Looks;
    SnakeReactions m_Reactions;
    SnakePowerUps m_PowerUps;
    SnakeDeath m_Death;
};

}  // namespace qk::main
