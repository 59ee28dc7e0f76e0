// The computer snake's life cycle (type row, look, big-snake rule, show and hide), its per-frame order of
// steps, and its score and power-ups.
#include "game/battle/AIEntity.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/QKDebug.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PropIds.h"
#include "game/data/ConstantLayer.h"
#include "game/data/DataDraws.h"
#include "game/data/DataRowTypes.h"
#include "game/data/GameTables.h"
#include "game/data/ProjectLayers.h"
#include "game/battle/BattleTuning.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/scene/LayerMask.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

bool IsTimedAIProp(int propID) { return propID == PropIds::Speed || propID == PropIds::MultiScore || propID == PropIds::Magnet || propID == PropIds::Turn; }

// The AI type a roster entry gets when it is taken for a live snake, by the mode's drawing.
int DrawAITypeId(GameService& battle) {
    switch (battle.CurrentMode()) {
        case GameMode::Survival: return battle.GetSurvivalRandomAIID();
        case GameMode::TeamMode: return battle.GetTeamRandomAIId();
        default: return battle.GetRandomAIID();
    }
}

// The face of a snake whose skin has no head of its own: a uniformly drawn face on sale; 0 without one.
// The static faces a computer snake draws from: eyes 1 to 69, mouths 101 to 160.
constexpr int FirstEyesId = 1;
constexpr int LastEyesId = 69;
constexpr int FirstMouthId = 101;
constexpr int LastMouthId = 160;

int DrawSellFaceId() {
    // Refilled at each show into a list kept from show to show (main thread only).
    static std::vector<const QKFaceInfo*> faces;
    faces.clear();
    if (const appfw::DataTable<QKFaceInfo>* table = GameTables::Table<QKFaceInfo>()) table->GetAllDataRows(faces);
    std::erase_if(faces, [](const QKFaceInfo* face) { return !face->IsSell(); });
    const QKFaceInfo* const* drawn = DataDraws::UniformItem(faces);
    return drawn ? (*drawn)->Id() : 0;
}

// The 2D position of the main camera; the head's own without a camera, so that nothing counts as far.
engine::Vector2 ViewCentre(engine::Vector2 head) {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return head;
    const engine::Vector3 at = camera->transform().Position();
    return {at.x, at.y};
}

}  // namespace

void AIEntity::OnInit(EntityUserData userData) {
    BaseCharacterEntity::OnInit(userData);
    Filter.UseTriggers = true;
    // Heads, segments and food finders of other snakes, and the pickups, which lie on a layer of their own.
    const int snakeParts = engine::LayerMask::GetMask(Constant::Layer::SnakeHeadLayerName,
                                                      Constant::Layer::SnakeBodyLayerName, Constant::Layer::FoodLayerName);
    Filter.SetLayerMask(static_cast<std::uint32_t>(snakeParts) | 1u << ProjectLayers::Prop);
    const float outside = 2.0f * BattleTuning::Instance().AIBackRadius;
    outsidDir = outside * outside;
}

void AIEntity::OnShow(EntityUserData userData) {
    BaseCharacterEntity::OnShow(userData);
    TargetLength = BattleTuning::Instance().PlayerSnakeInitLength;
    m_HasAIType = false;
    m_ExpressionId = 0;
    m_OwnsBigSnake = false;
    if (FakeAIData* roster = Roster()) {
        TakeAIType(*roster);
        PlayerName = roster->Name;
        TakeSkin(*roster);
        ApplyBigSnakeRule(*roster);
        // In the team mode this is multiplied too: team entries come back with a score of 0.
        AddScore(static_cast<float>(roster->Score), false);
    }
    ShowLooks();
    if (engine::GameObject* head = GetSnakeHead()) {
        const engine::Vector3 up = head->transform().Up();
        moveDirection = {up.x, up.y};
    }
    m_RuntimeFoodTarget.Reset();
    m_NeedDodge = m_SpeedUpDodge = m_FindFoodFromPlayer = false;
    isModel = false;
    findEnemyTime = dodgeTime = 0;
    // Snakes shown on one frame spread their scans over the interval rather than all scanning together.
    if (const FakeAIData* roster = Roster(); roster && m_HasAIType)
        findEnemyTime = std::abs(roster->ID) % (m_AIInfo.FindInterval + 1);
    isOutside = false;
    chackOutsideTime = engine::Time::GetTime() + 1.0f;
    tfEnemys.clear();
    tfFoods.clear();
    if (GameService::Instance().CanMove) {
        EatProp(PropIds::Invincible);
        ShowSpawnEffect(true);
    }
}

void AIEntity::TakeAIType(FakeAIData& roster) {
    // An entry not yet given a type (0) takes one now, by the mode's drawing, while the table has rows;
    // without them it stays untyped and quiet.
    if (roster.AIType == 0) {
        if (GameTables::Rows<QKAItypeInfo>().empty()) return;
        roster.AIType = DrawAITypeId(GameService::Instance());
    }
    const QKAItypeInfo* row = GameTables::Find<QKAItypeInfo>(roster.AIType);
    if (!row) {
        QKDebug::Error("错误：未找到AI类型信息：" + std::to_string(roster.AIType));
        return;
    }
    // A negative interval from bad data means every frame.
    m_AIInfo = {std::max(0, row->FindInterval()), row->AvoidDis(), row->AcceleratDis(),
                std::max(0, row->DodgeInterval()), row->IsSpeedup() == 1};
    m_HasAIType = true;
    gameObject().SetName(row->AIType());
}

void AIEntity::TakeSkin(const FakeAIData& roster) {
    const QKSkinInfo* skin = GameTables::Find<QKSkinInfo>(roster.SkinId);
    // A snake shown again from the pool must not keep the colours of its earlier life.
    static constexpr int kPlainColour[] = {1};
    SetColorList(skin && !skin->IconAsset().empty() ? std::span<const int>(skin->IconAsset()) : kPlainColour);
    const bool animatedHead = skin && skin->ExpressionID() > 0;
    m_ExpressionId = animatedHead ? skin->ExpressionID() : DrawSellFaceId();
    Looks().hasHeadExpression = animatedHead;
    Looks().hasTailExpression = skin && skin->HasTail();
}

void AIEntity::ShowLooks() {
    ShowInitHeadAndTail(Looks().hasHeadExpression, Looks().hasTailExpression);
    LoadFaceAndTail(m_ExpressionId, ExpressionType::NormalExpression);
    if (!Looks().hasHeadExpression)
        LoadEyesAndMouth(engine::Random::Range(FirstEyesId, LastEyesId + 1),
                         engine::Random::Range(FirstMouthId, LastMouthId + 1));
    LoadReactionGroup(SkinService::Instance().RandomReaction());
}

void AIEntity::ApplyBigSnakeRule(FakeAIData& roster) {
    FakeAIManager* manager = FakeAIManager::Instance;
    if (!manager || roster.Score < BigSnakeScore) return;
    if (manager->HasBigSnake) {
        roster.Score = BigSnakeScore;
    } else {
        manager->HasBigSnake = true;
        m_OwnsBigSnake = true;
    }
}

void AIEntity::OnHide(bool isShutdown, EntityUserData userData) {
    // Only the snake that set the flag clears it: one held at the bound may have grown past it since.
    if (m_OwnsBigSnake && FakeAIManager::Instance) FakeAIManager::Instance->HasBigSnake = false;
    m_OwnsBigSnake = false;
    m_RuntimeFoodTarget.Reset();
    tfEnemys.clear();
    tfFoods.clear();
    BaseCharacterEntity::OnHide(isShutdown, userData);
}

void AIEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseCharacterEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    const GameService& battle = GameService::Instance();
    if (m_Dead || !battle.CanMove || !battle.IsInGame) return;
    // The head is resolved once for the frame's steps: nothing they call frees it.
    const engine::GameObject* headObject = GetSnakeHead();
    if (!headObject) return;
    const engine::Transform& head = headObject->transform();
    const engine::Vector3 headAt = head.Position();
    const engine::Vector2 viewCentre = ViewCentre({headAt.x, headAt.y});
    if (mGameMode != GameMode::Survival && mGameMode != GameMode::TeamMode) {
        const float now = engine::Time::GetTime();
        if (now > chackOutsideTime && CheckOutside(now, viewCentre)) return;
    }
    if (isOutside) {
        // Frozen out of play: the body has not moved, so its last bounds still cull it unread.
        Segments().KeepCullBounds();
        return;
    }
    m_FindFoodFromPlayer = false;
    if (m_HasAIType) {
        if (findEnemyTime >= m_AIInfo.FindInterval) {
            findEnemyTime = 0;
            Scan(head);
        } else {
            ++findEnemyTime;
        }
        if (dodgeTime >= m_AIInfo.DodgeInterval) {
            dodgeTime = 0;
            DecideDodge(head);
        } else {
            ++dodgeTime;
        }
        if (m_NeedDodge)
            m_RuntimeFoodTarget.Reset();
        else
            ChooseFood(head, viewCentre);
    }
    if (moveDirection.x * moveDirection.x + moveDirection.y * moveDirection.y >= 1e-10f)
        RotateToDirection(moveDirection, false);
    Boost(head, elapseSeconds);
    CtrlBodyAndTailUpdate(elapseSeconds);
}

void AIEntity::AddScore(float score, bool showHint) {
    const float factor = mGameMode == GameMode::TeamMode ? TeamScoreFactor : 1.0f;
    BaseCharacterEntity::AddScore(score * factor, showHint);
}

void AIEntity::EatProp(int propID) {
    if (propID != PropIds::Invincible && !GameService::Instance().CanMove) return;
    BaseCharacterEntity::EatProp(propID);
    if (propID == PropIds::Invincible || !IsTimedAIProp(propID)) return;
    if (const QKPropInfo* row = GameTables::Find<QKPropInfo>(propID)) RestartPowerUp(propID, row->Duration());
}

}  // namespace qk::main
