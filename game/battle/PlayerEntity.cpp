// The player's snake: show, per-frame steering and the player's side of eating and power-ups.
#include "game/battle/PlayerEntity.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/CameraFollowCtrl.h"
#include "game/battle/EffectService.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle/MapService.h"
#include "game/battle/PropIds.h"
#include "game/battle/SnakeRules.h"
#include "game/battle/SnakeServices.h"
#include "game/data/ConstantNotification.h"
#include "game/data/DataRowTypes.h"
#include "game/data/GameTables.h"
#include "game/data/SoundExtension.h"
#include "game/data/events/ShowBottomHintEventArgs.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/event/EventComponent.h"

namespace qk::main {
namespace {

constexpr int DuckFoodId = 106;
constexpr int EatSoundId = 102;
constexpr int PropSoundId = 103;
constexpr int CoinSoundId = 109;
constexpr int KillingSpreeSoundId = 100;
constexpr int DeadSoundId = 106;
constexpr int KillSoundId = 107;
constexpr int KillVibration = 100;  // the platform's vibration value for a kill
constexpr int CoinHintTextId = 2118;
constexpr float EatSoundInterval = 0.15f;
constexpr float FloatingNumberShrink = 1.8f;  // a floating number's size factor is M_Scale / 54 / this

void PlaySound(int soundId, const Entity& at) {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId, &at);
}

// The test counts on the ids from Speed to Turn lying in one run, with Invincible as the single
// exception. A new id placed inside that run counts as a timed power-up here.
bool IsTimedPlayerProp(int propID) { return propID >= PropIds::Speed && propID <= PropIds::Turn && propID != PropIds::Invincible; }

}  // namespace

void PlayerEntity::OnShow(EntityUserData userData) {
    BaseCharacterEntity::OnShow(userData);
    GameService& battle = GameService::Instance();
    QKNotification::AddNotification<PlayerEntity>(MapService::RefreshBuffNotificationId, *this, &PlayerEntity::OnMapBuffNotice);
    battle.Player = *this;
    battle.IsPlayerDead = false;
    TargetLength = BattleTuning::Instance().PlayerSnakeInitLength;
    // This total covers the present life only. The score carried over below goes straight to the
    // base class and so never reaches it.
    m_CurrentScore = 0.0f;
    m_RunitmeUIScoreHintTimer = 0.0f;
    m_RuntimeUIScoreHint = 0;
    // With the hint free and nothing gathered, the first gain of a life shows its number at once.
    m_CanShowUIScoreHint = true;
    ResetKillsAndWin();
    isModel = false;
    ShowLooks();
    if (const FakeAIData* roster = Roster()) PlayerName = roster->Name;
    if (engine::GameObject* head = GetSnakeHead()) {
        // Steering starts along the way the head already points, so the snake keeps straight on
        // until the joystick is moved.
        const engine::Vector3 up = head->transform().Up();
        m_SteerDirection = {up.x, up.y};
        ShowArrow(true);
        PointArrow(head->transform().Position(), m_SteerDirection);
    }
    // The carried-over score goes through the base part only: the roster holds what earlier lives earned,
    // already multiplied, so a revive in the time-limit mode must not double it again.
    if (const FakeAIData* roster = Roster()) BaseCharacterEntity::AddScore(static_cast<float>(roster->Score), false);
    // The camera takes the snake once the carried-over score has set its size, so that it starts at
    // that size's zoom rather than easing toward it over however many frames the battle's loading takes.
    if (CameraFollowCtrl* camera = CameraFollowCtrl::Instance) {
        if (engine::GameObject* head = GetSnakeHead()) camera->PlayerSnakeHead = head->transform();
        camera->SetPlayer(this);
        camera->CanFollow = true;
    }
    InitMap();
    mEatTime = 0.0f;
    CheckMap(false);
    // A snake shown while the battle already runs, as after a revive, gets its invincibility and
    // spawn effect here. One shown before movement is allowed gets neither from this method.
    if (battle.CanMove) {
        EatProp(PropIds::Invincible);
        ShowSpawnEffect(true);
    }
    // The mini maps retarget the player's mark onto this snake.
    QKNotification::Push(this, Constant::Notification::EventId_MiniMap, Constant::Notification::AddMark, EntityId());
}

void PlayerEntity::ShowLooks() {
    SkinService& skins = SkinService::Instance();
    const NewSnakeSkinData& worn = skins.SnakeSkinData();
    const FakeAIData* roster = Roster();
    const bool teams = mGameMode == GameMode::TeamMode && roster;
    // In the team mode the roster decides the skin, but the face stays the player's own. In the
    // other modes the face comes from the worn skin, and from the player's choice only if that
    // skin isn't found.
    const NewShowSnakeSkinData* skin = skins.GetSkinDataById(teams ? roster->SkinId : worn.mSkinId);
    const bool animatedHead = skin && skin->HasHead();
    if (skin) SetColorList(skin->GetColorList());
    m_ExpressionId = teams || !skin ? worn.mFaceId : skin->GetExpressionId();
    ShowInitHeadAndTail(animatedHead, skin && skin->HasTail());
    LoadFaceAndTail(m_ExpressionId, ExpressionType::NormalExpression);
    // Separate eyes and mouth are loaded only when the skin brings no head of its own.
    if (!animatedHead) LoadEyesAndMouth();
    LoadReactionGroup(worn.mReactionGroupId);
}

void PlayerEntity::OnExpressionPlayed(ExpressionSceneType type) {
    switch (type) {
        case ExpressionSceneType::Kill:
            if (PlatformComponentBase* platform = GameEntryBase::Platform.Get()) platform->Vibrate(KillVibration);
            PlaySound(KillSoundId, *this);
            break;
        case ExpressionSceneType::KillingSpree:
            PlaySound(KillingSpreeSoundId, *this);
            break;
        case ExpressionSceneType::Dead:
            PlaySound(DeadSoundId, *this);
            break;
        default:
            break;
    }
}

void PlayerEntity::OnHide(bool isShutdown, EntityUserData userData) {
    BaseCharacterEntity::OnHide(isShutdown, userData);
    GameService& battle = GameService::Instance();
    // After a death this snake stays visible for a while, and a revive may already have registered
    // another one. Only the registered snake may clear the entry, or a late hide would drop the
    // new snake and mark the player dead.
    if (battle.Player.Get() == this) {
        battle.Player.Reset();
        battle.IsPlayerDead = true;
    }
    // The notification id and method have to match those given in OnShow for the removal to find
    // the entry.
    QKNotification::RemoveNotification<PlayerEntity>(MapService::RefreshBuffNotificationId, *this, &PlayerEntity::OnMapBuffNotice);
    QKNotification::Push(this, Constant::Notification::EventId_MiniMap, Constant::Notification::RemoveMark, EntityId());
}

void PlayerEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseCharacterEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    const GameService& battle = GameService::Instance();
    // The base update above runs even when the snake is dead, has won or may not move yet;
    // steering, boost cost and timers wait.
    if (m_Dead || isWinSurvival || !battle.CanMove) return;
    CheckMap(false);
    // A win found here sets isWinSurvival, but the rest of this frame still runs. The check above
    // stops the update from the next frame on.
    CheckSurvivalWin();
    MoveHead(elapseSeconds);
    PayBoostCost(elapseSeconds);
    // A released stick keeps the last direction.
    if (battle.MoveDir.x * battle.MoveDir.x + battle.MoveDir.y * battle.MoveDir.y >= 1e-10f)
        m_SteerDirection = {battle.MoveDir.x, battle.MoveDir.y};
    if (const engine::GameObject* head = GetSnakeHead()) PointArrow(head->transform().Position(), m_SteerDirection);
    RotateToDirection(m_SteerDirection, false);
    CtrlBodyAndTailUpdate(elapseSeconds);
    if (!m_CanShowUIScoreHint) {
        m_RunitmeUIScoreHintTimer += elapseSeconds;
        if (m_RunitmeUIScoreHintTimer >= BattleTuning::Instance().UIScoreHintInterval) {
            // Time past the interval is dropped rather than carried over, so two numbers are never
            // closer together than the interval.
            m_RunitmeUIScoreHintTimer = 0.0f;
            m_CanShowUIScoreHint = true;
        }
    }
    // The timer may end slightly below zero. EatFood adds to it instead of setting it, so the
    // overshoot shortens the next wait: -0.01 becomes 0.14.
    if (mEatTime > 0.0f) mEatTime -= elapseSeconds;
    StepKillStreak(elapseSeconds);
}

// Takes gains and losses alike: PayBoostCost passes a negative score, which skips the multiplier,
// the totals and the floating number and goes to the base class as it is.
void PlayerEntity::AddScore(float score, bool showHint) {
    float gain = score;
    if (score > 0.0f) {
        gain = score * SnakeRules::PlayerScoreMultiplier(PowerUps().m_MultiScore, mGameMode == GameMode::TimeLimit);
        // Both counters take whole points only, while the base class gets the fraction too. A
        // score of 0.5 at a multiplier of 5 is a gain of 2.5: 2 is counted here and 2.5 is passed
        // on.
        m_CurrentScore += static_cast<float>(static_cast<int>(gain));
        m_RuntimeUIScoreHint += static_cast<int>(gain);
        // Gains that may not show yet pile up for the next number. After "+3", gains of 4 and 5
        // within the interval stay hidden, and a gain of 2 after it shows "+11".
        if (showHint && m_CanShowUIScoreHint) {
            if (const engine::GameObject* head = GetSnakeHead())
                EffectService::Instance().ShowNum("+" + std::to_string(m_RuntimeUIScoreHint), head->transform().Position(),
                                                  M_Scale / SnakeRules::BaseScale / FloatingNumberShrink);
            m_RuntimeUIScoreHint = 0;
            m_CanShowUIScoreHint = false;
        }
    }
    BaseCharacterEntity::AddScore(gain, showHint);
}

void PlayerEntity::CountFood(int foodID) {
    ++mFoodNum;
    if (foodID == DuckFoodId && mGameMode == GameMode::ActivityMode) AddDuck();
}

void PlayerEntity::EatFood(int foodID, float scoreFactor) {
    BaseCharacterEntity::EatFood(foodID, scoreFactor);
    // Food eaten before the timer runs out still counts through the base call; just its sound is
    // left out, so a row of food doesn't start a sound for each piece.
    if (!GameService::Instance().CanMove || mEatTime > 0.0f) return;
    PlaySound(EatSoundId, *this);
    mEatTime += EatSoundInterval;
}

void PlayerEntity::AddDuck() {
    FakeAIData* roster = Roster();
    if (!roster) return;
    // The roster is raised before the notice goes out, because the notice carries the new total.
    roster->ActivityProp1 += PowerUps().m_MultiScore ? 5 : 1;
    QKNotification::Push(this, Constant::Notification::EventId_Battle, Constant::Notification::RefreshBattleDataDuck,
                         roster->ActivityProp1);
}

void PlayerEntity::GetCoin() {
    if (!GameService::Instance().CanMove) return;
    BaseCharacterEntity::GetCoin();
    if (GameEntryBase::Event)
        GameEntryBase::Event->Fire(this, ShowBottomHintEventArgs::Create(HintType::GetCoin, CoinHintTextId));
    if (const SnakeServices& services = SnakeServices::Instance(); services.OnPlayerCoin) services.OnPlayerCoin();
    PlaySound(CoinSoundId, *this);
}

// Until movement is allowed, invincibility is the one power-up let through; any other is ignored,
// without sound or effect.
void PlayerEntity::EatProp(int propID) {
    if (!GameService::Instance().CanMove) {
        if (propID == PropIds::Invincible) BaseCharacterEntity::EatProp(propID);
        return;
    }
    BaseCharacterEntity::EatProp(propID);
    if (propID == PropIds::Invincible) return;
    // Coins leave before the power-up sound, since GetCoin plays a sound of its own.
    if (propID == PropIds::Coin) {
        GetCoin();
        return;
    }
    PlaySound(PropSoundId, *this);
    const QKPropInfo* row = GameTables::Find<QKPropInfo>(propID);
    if (!row || !IsTimedPlayerProp(propID)) return;
    const SnakeServices& services = SnakeServices::Instance();
    // The bonus is in the same unit as the table's duration: a row of 10 with a bonus of 2 runs
    // for 12. Without the service the table value stands alone.
    const int bonus = services.GetBuffIncreaseByPropID ? services.GetBuffIncreaseByPropID(propID) : 0;
    RestartPowerUp(propID, row->Duration() + static_cast<float>(bonus));
}

// The vision power-up widens the battle camera's view while it runs.
void PlayerEntity::StartPropEffect(int propID) {
    // Whatever is switched on here needs its counterpart in EndPropEffect: the turn effect would
    // otherwise stay on and the camera would stay zoomed out.
    BaseCharacterEntity::StartPropEffect(propID);
    if (propID == PropIds::Turn) PlayTurnToEffect(true);
    if (propID == PropIds::Vision)
        if (CameraFollowCtrl* camera = CameraFollowCtrl::Instance) camera->ZoomCamera(CameraZoomType::Large);
}

void PlayerEntity::EndPropEffect(int propID) {
    BaseCharacterEntity::EndPropEffect(propID);
    if (propID == PropIds::Turn) PlayTurnToEffect(false);
    if (propID == PropIds::Vision)
        if (CameraFollowCtrl* camera = CameraFollowCtrl::Instance) camera->ZoomCamera(CameraZoomType::Normal);
}

}  // namespace qk::main
