// The one snake class behind the player's snake, the computer snakes, the home-screen snake and the
// showcase snake: its state, the turn and move rules, the body that follows the head, score and power-ups.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/Entity.h"
#include "framework/core/QKEventArgs.h"
#include "runtime/appfw/event/EventComponent.h"
#include "game/battle/ExpressionTypes.h"
#include "game/data/GameMode.h"
#include "game/battle/SnakeBodyChain.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/scene/Sequence.h"
#include "runtime/timer/TimerHandle.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace qk::main {

class ExpressionItem;
class SnakeData;
class SnakeTail;
class SnakeEntityDataNew;
struct FakeAIData;

// Abstract: concrete snakes derive through engine::Behaviour<Self, BaseCharacterEntity>. Main thread only.
// Shown in the entity group "Player" with a SnakeEntityDataNew; the root stays at the spawn position and
// only the head moves. Segments are lent by the segment pool (PoolComponent) and held by checked handle.
// Power-up timers run on the battle's timer group and reach the snake through a checked handle plus the
// snake's life serial, so a timer of an earlier life never acts on a snake shown again from the pool.
class BaseCharacterEntity : public qk::Entity {
public:
    // ---- Link (set at show)
    SnakeEntityDataNew* mSnakeEntityDataNew = nullptr;  // the show payload; none outside show..hide
    GameMode mGameMode = GameMode::Endless;
    std::string PlayerName;

    // ---- Size
    float m_Score = 0.0f;  // never below 0
    float M_Scale = 54.0f;  // 54..216
    int TurnSpeedWeakTimes = 1;
    int TargetLength = 0;
    int CreatedLength = 0;
    float CreatTime = 0.0f;  // engine time at which the next segment may be created

    // ---- Motion
    float MoveSpeed = 0.0f;  // u/s
    float TurnSpeed = 0.0f;  // degrees per 1/60 s
    bool isSpeedUpMode = false;
    float SpeedUpTime = 0.0f;
    engine::Quaternion RunTimeRotation;
    engine::Vector2 moveDirection;
    float followLerpK = 0.0f;

    // ---- Power-ups and life
    std::map<int, timer::TimerHandle> m_PropTimerDic;  // prop id -> the timer that ends it
    bool m_MultiScore = false;
    bool m_Invincible = false;
    bool m_Dead = false;
    bool isModel = false;
    int KillCount = 0;
    int spawnId = 0;
    short OrderValue = 32767;
    std::vector<int> EatenFoodIds;
    int mFoodNum = 0;  // foods eaten by the player's snake; not reset at show

    // ---- Look
    std::vector<int> m_ColorList{1};  // body colour ids, never empty
    int bodyColorIndex = 0;
    bool hasHeadExpression = false;
    bool hasTailExpression = false;
    int expressionId = 0;
    std::string mReactionAtlas;  // the reaction group's pictures; empty: no reactions
    ExpressionSceneType currentExpression = ExpressionSceneType::Idle;
    float RuntimeExpressionIdleAnimTimer = 0.0f;  // s since the idle expression last played
    float value = 0.0f;      // glow, shader float "_FloatA"
    float hideValue = 1.0f;  // visibility, shader float "_FloatC"
    engine::MaterialPropertyBlock mBodyBlock, mHeadBlock, mTailBlock;

    // ---- Walk wave
    float currentStep = 0.0f;
    float nextStep = 0.0f;
    float m_EachStep = 1.0f;  // direction of the wave source on the tail, +1 or -1
    int updateIndex = 0;      // the interleaved group written this frame, 0..2
    engine::Vector3 TailLookAtPos;

    // ---- Death: the body sampled into food, and the reactions beside the head
    int foodCount = 1;         // sampling level 1..4: M_Scale / 54 rounded half to even
    float snakeScale = 1.0f;   // M_Scale / 54 when the body was last cleared
    std::vector<engine::Vector3> mBodyPos;  // positions of the last death's samples, tail end first
    float KillReactionTime = 0.0f;    // s the kill reaction has been showing
    float BeKillReactionTime = 0.0f;  // s since death, while the be-killed reaction shows

    // ---- Virtual operations
    virtual void GetCoin();
    virtual void EatFood(int foodID, float scoreFactor);
    // Base part: score, length, size, turn speed and the roster score. Subclasses multiply first.
    virtual void AddScore(float score, bool showHint);
    virtual void EatProp(int propID);
    virtual void OnEat() {}
    virtual void AddDuck() {}

    // ---- Looks
    // An empty list keeps the current one: segments need a colour.
    void SetColorList(std::vector<int> list);
    // At show, once the colour list is set: the head and tail pictures, or none where the skin animates.
    void ShowInitHeadAndTail(bool head, bool tail);
    // The animated face (with an animated head) and the tail of expression row id.
    void LoadFaceAndTail(int id, ExpressionType type);
    void LoadFace(ExpressionType type);
    void LoadTail();
    // The static eyes and mouth of those static-face rows; the animated head item goes back.
    void LoadEyesAndMouth(int eyesId, int mouthId);
    // The player's chosen eyes and mouth; nothing while the wardrobe record holds no such pair.
    void LoadEyesAndMouth();
    void LoadPart(StaticFacePart part, int id);
    void ClearStaticFace();
    // Recolours a snake already grown (a new skin): the head and tail pictures, or none where the skin
    // animates, and every segment in turn; nothing with an empty colour list.
    void ChangeColorOrSkin(bool head, bool tail);
    void UnspawnLastHeadExpression();
    void UnspawnLastTailExpression();
    // The reaction pictures come from this reaction-group row; an unknown id shows none.
    void LoadReactionGroup(int id);
    // Shows the left object with a happy picture or the right one with an angry picture; nothing
    // without a group or while the right one shows.
    void ChangeReaction(ReactionType type);
    // The pop of the right and the left reaction, their timers back to 0.
    void ResetReaction();
    void ResetReactionLeft();
    // Nothing when dead; the animated head, if any, follows the face's priority rule.
    virtual void PlayExpressionByType(ExpressionSceneType type);
    ExpressionItem* HeadExpressionItem() const;

    // ---- Death
    // The death sequence (effect, reactions, blink, coin at the head, body into food); nothing when
    // already dead. The player's and the computer snakes add their own steps.
    virtual void Dead();
    // Counts a kill and plays the kill reaction.
    virtual void AddKillCount();
    // Turns a dead snake's body into a food trail (through the roster), once per death; nothing while
    // alive. The blink and a death effect both ask for it: the first one does it.
    void HideMyBody();
    // Whether this death's body has turned into food already.
    bool BodyHidden() const { return m_BodyHidden; }

    // ---- Motion rules
    void RotateToDirection(engine::Vector2 dir, bool immediate);
    // Moves the head along its up axis by MoveSpeed x deltaSeconds, doubled (SnakeSpeedUpTimes) while boosting.
    void MoveHead(float deltaSeconds);
    engine::Quaternion GetRunTimeRotation() const { return RunTimeRotation; }
    float GetCurrentScaleStep() const { return currentStep; }

    // ---- Body
    void CreateBody();
    void ChangeBodyLength(int temp_Length);
    void ClearOneBody();
    void ClearAllBody(bool isPos);
    int GetBodyLength() const;
    // The per-frame follow step; the subclasses call it after moving and turning the head.
    void CtrlBodyAndTailUpdate(float deltaSeconds);
    const SnakeBodyChain& Body() const { return m_Body; }

    // ---- Power-ups
    // A timer for that prop id exists and has not run out.
    bool HasBuff(int buffId) const;
    // Every pending power-up end runs now and its timer is cancelled (the death calls this).
    void ClearPropTimers();
    void PlayMultiScoreEffect(bool play);
    void PlayMagnetEffect(bool play);
    void ShowInvincibleAnim(bool state);
    void PlayTurnToEffect(bool on);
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
    bool Invincible() const { return m_Invincible; }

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
    void RestartPowerUp(int propID, float seconds);
    // What a power-up does while it runs and what its end undoes.
    virtual void StartPropEffect(int propID);
    virtual void EndPropEffect(int propID);
    // The mode's base speed, plus the speed power-up while it runs.
    float BaseMoveSpeed() const;
    // Shader floats onto the three blocks and the head, tail and segment pictures.
    void ApplyMaterialValues();
    // The power-up's row score with the Eat reaction, while the battle runs; false without a row.
    bool GainPropScore(int propID);
    // The direction arrow: shown or hidden, and put on the head pointing along a direction.
    void ShowArrow(bool show) { ShowEffect(m_Named.Arrow, show); }
    void PointArrow(engine::Vector3 position, engine::Vector2 direction);

private:
    struct NamedParts {
        engine::Ref<engine::GameObject> Effect, EffInvincible, EffX5, EffMagnet, EffDie, EffSpeed, EffTurnTo;
        engine::Ref<engine::GameObject> HeadExpression, TailExpression, Arrow, Reaction, ReactionLeft, Shadow;
    };

    void BindNamedParts();
    void SetSnakeBodyEntity(SnakeBodyEntity& segment);
    void UpdateBoostGlow(float deltaSeconds);
    void WriteSegmentTransforms();
    void StepWalkWave();
    void ShowEffect(const engine::Ref<engine::GameObject>& effect, bool show);
    // Cancels every prop timer; their end actions run only when runEndActions.
    void StopPropTimers(bool runEndActions);

    // Death sequences: the blink ending in the coin and the food, and the reactions beside the head.
    engine::Sequence Blink();
    engine::Sequence KillReaction();
    engine::Sequence BeKilledReaction();
    void PlaceReaction(const engine::Ref<engine::GameObject>& reaction, float offsetX);
    // The static eyes and mouth under "SnakeHead/Expression": hidden at the end of the blink, shown again
    // with a new life.
    void ShowStaticFace(bool show);
    // Grows the reaction from nothing, holds it, then shrinks it away.
    void PopReaction(const engine::Ref<engine::GameObject>& reaction);
    void DropCoinAtHead();
    // Asks the expression service for an item under parent; it lands in slot when it arrives for the
    // request serial counts.
    void RequestExpressionItem(const engine::Ref<engine::GameObject>& parent, SpineType kind, ExpressionType type,
                               int& serial, engine::Ref<ExpressionItem>& slot);

    SnakeBodyChain m_Body;
    engine::Ref<SnakeData> m_Parts;
    engine::Ref<ExpressionItem> lastHeadExpression, lastTailExpression;
    // Grow with every face and tail request and at hide; an answer to an older request is given back.
    int m_FaceRequest = 0;
    int m_TailRequest = 0;
    NamedParts m_Named;
    int m_LifeSerial = 0;  // grows at every show and hide; prop timers of an older life do nothing

    // ---- Death
    bool m_BodyHidden = false;  // this death's body has turned into food
    engine::SequenceHandle m_KillReaction;  // running while the kill reaction shows
};

}  // namespace qk::main
