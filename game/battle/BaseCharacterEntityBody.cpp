// The snake's body: creating and removing segments, the wanted length from the score, and the per-frame
// follow step with its walk wave over the dense segment arrays.
#include <cmath>
#include <string>

#include "framework/core/QKDebug.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeRules.h"
#include "game/battle/SnakeServices.h"
#include "game/battle/SnakeTail.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/render/SpriteRenderer.h"

namespace qk::main {
namespace {

// Score sets the wanted length, and the segment chain then catches up with it. Growth only records
// a goal in TargetLength, and CreateBody takes one pooled segment per call, while shrinking
// happens at once inside AddScore. Each frame CtrlBodyAndTailUpdate pulls the chain and the tail
// after the head, writes the transforms, and then advances the walk wave. Two shared values tie
// these steps together: bodyColorIndex is the colour of the next segment, and updateIndex picks
// the third of the body that gets the costlier writes this frame.
constexpr int TurnPropId = 6;
constexpr int AlwaysWrittenRotations = 9;  // segments nearest the head turn every frame
constexpr int Groups = 3;                   // the rest are written one interleaved group per frame

// The % operator keeps the sign of its left side, so stepping back from index 0 needs the extra
// addition: with 5 colours, -1 % 5 is -1, plus 5 is 4. The count must not be zero.
int Wrapped(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

int BaseCharacterEntity::GetBodyLength() const { return SnakeRules::BodyLengthForScore(m_Score); }

// A negative score shrinks the snake. The length is settled before M_Scale is refreshed, so tail
// data set during a shrink still carries the previous scale.
void BaseCharacterEntity::AddScore(float score, bool) {
    const BattleTuning& tuning = BattleTuning::Instance();
    m_Score = std::max(0.0f, m_Score + score);
    if (const int n = GetBodyLength(); n != m_Body.Count()) ChangeBodyLength(n);
    M_Scale = SnakeRules::ScaleForScore(m_Score);
    // The cast drops the fraction: a score of 25000 gives 2, and one below 10000 gives 0.
    TurnSpeedWeakTimes = static_cast<int>(m_Score / 10000.0f);
    TurnSpeed = tuning.TurnSpeedForScore(static_cast<int>(m_Score), HasBuff(TurnPropId));
    if (FakeAIData* roster = Roster()) roster->Score = static_cast<int>(m_Score);
}

// With 12 segments, a wanted length of 15 only stores 15 as the goal, while 9 gives d = -3 and
// takes three segments off the end before returning.
void BaseCharacterEntity::ChangeBodyLength(int temp_Length) {
    const int d = temp_Length - m_Body.Count();
    if (d > 0) {
        TargetLength = temp_Length;
        return;
    }
    SnakeTail* tail = GetSnakeTail();
    SnakeData* parts = m_Parts.Get();
    const int colours = static_cast<int>(m_ColorList.size());
    for (int removed = 0; removed < -d && !m_Body.Empty(); ++removed) {
        --CreatedLength;
        // Undoes the step made when the segment was added, so the index is again the colour of the
        // segment being removed, and the tail takes that colour below.
        bodyColorIndex = Wrapped(bodyColorIndex - 1, colours);
        const int last = m_Body.Count() - 1;
        if (tail) {
            // The tail moves into the place of the segment about to go, so this must run while
            // that segment is still in the chain.
            tail->transform().SetPosition(m_Body.Position(last));
            if (!hasTailExpression && colours > 1 && parts && parts->TailSprite)
                if (const engine::Sprite* sprite = SnakeServices::BodySpriteOf(m_ColorList[bodyColorIndex]))
                    parts->TailSprite->SetSprite(*sprite);
            engine::GameObject* head = GetSnakeHead();
            // The tail has to be handed a new predecessor before the last segment returns to the
            // pool: the segment in front of it or, when none is left, the head.
            SnakeBodyEntity* before = last > 0 ? m_Body.Segment(last - 1).Get() : nullptr;
            if (before)
                tail->SetSnakeTailData(before->transform(), M_Scale, m_Body.Rotation(last - 1));
            else if (head)
                tail->SetSnakeTailData(head->transform(), M_Scale, RunTimeRotation);
        }
        ClearOneBody();
    }
    ApplyMaterialValues();
    // Any growth still pending is dropped, because the goal falls to what now exists.
    TargetLength = CreatedLength;
}

void BaseCharacterEntity::CreateBody() {
    ++CreatedLength;
    PoolComponent* pool = PoolComponent::Instance.Get();
    SnakeBodyEntity* segment = pool ? pool->CreateSnakeBodyEntity(EntityId()) : nullptr;
    if (!pool) QKDebug::Error("BaseCharacterEntity.CreateBody: no segment pool; the body does not grow.");
    if (segment) SetSnakeBodyEntity(*segment);
}

// Links a pooled segment in behind the last one, or behind the head when the body is empty. The
// colour list must not be empty here, as the colour is found by a remainder of its size.
void BaseCharacterEntity::SetSnakeBodyEntity(SnakeBodyEntity& segment) {
    engine::GameObject* head = GetSnakeHead();
    SnakeTail* tail = GetSnakeTail();
    // A segment that cannot be placed goes straight back to the pool, before the colour index or
    // draw order has changed.
    if (!head || !tail) {
        PoolComponent::Instance->HideSnakeBody(segment);
        return;
    }
    const int index = m_Body.Count();
    SnakeBodyEntity* before = index > 0 ? m_Body.Segment(index - 1).Get() : nullptr;
    engine::Transform& predecessor = before ? before->transform() : head->transform();
    const engine::Quaternion rotation = before ? m_Body.Rotation(index - 1) : RunTimeRotation;

    // The new segment starts the wave where the tail will be next.
    const float startStep = tail->nextStep;

    const int colours = static_cast<int>(m_ColorList.size());
    const int colourId = m_ColorList[Wrapped(bodyColorIndex, colours)];
    const engine::Sprite* sprite = SnakeServices::BodySpriteOf(colourId);
    if (sprite)
        mBodyBlock.SetTexture("_MainTex", sprite->texture);
    else
        QKDebug::Log("对应的蛇身图片没有获取到：" + std::to_string(colourId));
    segment.InitSnakeBody(predecessor, *this, sprite, rotation, mBodyBlock, index);
    bodyColorIndex = Wrapped(bodyColorIndex + 1, colours);
    if (engine::SpriteRenderer* renderer = segment.BodySprite.Get()) renderer->SetSortingOrder(OrderValue);
    // Counts down so that the next segment gets a sorting order one below this one.
    --OrderValue;

    SnakeData* parts = m_Parts.Get();
    // The tail picture previews the colour of the next segment. With a single colour it would not
    // change, and an animated tail has no picture to set.
    if (colours > 1 && !hasTailExpression && parts && parts->TailSprite)
        if (const engine::Sprite* tailSprite = SnakeServices::BodySpriteOf(m_ColorList[bodyColorIndex]))
            parts->TailSprite->SetSprite(*tailSprite);
    m_Body.Append(segment, segment.transform().Position(), rotation, startStep);
    tail->SetSnakeTailData(segment.transform(), M_Scale, rotation);
    // The count already includes the new segment, so indices 3, 7, 11 and so on are touchable, one
    // in four.
    segment.SetTouchable(m_Body.Count() % 4 == 0);
}

void BaseCharacterEntity::ClearOneBody() {
    if (m_Body.Empty()) return;
    // The reference is taken before PopBack, since the chain no longer holds the segment
    // afterwards.
    const engine::Ref<SnakeBodyEntity> last = m_Body.Segment(m_Body.Count() - 1);
    m_Body.PopBack();
    if (SnakeBodyEntity* segment = last.Get()) {
        if (PoolComponent* pool = PoolComponent::Instance.Get())
            pool->HideSnakeBody(*segment);
        else
            segment->Reset();
    }
}

// The scale and sampling level are stored on both kinds of call, but positions from an earlier
// sampling are replaced only when isPos is true.
void BaseCharacterEntity::ClearAllBody(bool isPos) {
    snakeScale = M_Scale / SnakeRules::BaseScale;
    foodCount = SnakeRules::FoodSamplingLevel(M_Scale);
    if (isPos) mBodyPos.clear();
    // Runs from the back because ClearOneBody removes the last segment, which keeps i on the
    // segment about to go. Its position is read first for the same reason.
    for (int i = m_Body.Count() - 1; i >= 0; --i) {
        if (isPos && SnakeRules::IsFoodSample(i, foodCount)) mBodyPos.push_back(m_Body.Position(i));
        ClearOneBody();
    }
}

void BaseCharacterEntity::CtrlBodyAndTailUpdate(float deltaSeconds) {
    const BattleTuning& tuning = BattleTuning::Instance();
    UpdateBoostGlow(deltaSeconds);
    engine::GameObject* head = GetSnakeHead();
    SnakeTail* tail = GetSnakeTail();
    if (!head || !tail) return;

    const float v = MoveSpeed * (isSpeedUpMode ? tuning.SnakeSpeedUpTimes : 1.0f);
    const float travel = v * deltaSeconds;
    const float spacing = tuning.SnakeBodyDistance * M_Scale;
    // The share of the gap closed this frame. A travel of 6 with a spacing of 18 gives 6 / 24 =
    // 0.25, and faster movement brings it nearer to 1. The test avoids dividing zero by zero.
    followLerpK = travel + spacing > 0.0f ? std::clamp(travel / (travel + spacing), 0.0f, 1.0f) : 0.0f;

    const engine::Vector3 headPosition = head->transform().Position();
    m_Body.Follow(headPosition.x, headPosition.y, followLerpK);
    WriteSegmentTransforms();

    // The tail follows the last segment (the head without one) and always turns.
    const int count = m_Body.Count();
    const engine::Vector3 target = count > 0 ? m_Body.Position(count - 1) : headPosition;
    engine::Transform& tailTransform = tail->transform();
    const engine::Vector3 from = tailTransform.Position();
    // A tail already at its target has no direction to face, so it keeps its last rotation.
    if (const engine::Vector3 toward = target - from; toward.x != 0.0f || toward.y != 0.0f)
        tail->RunTimeRotation = SnakeRules::FacingRotation(toward.x, toward.y);
    TailLookAtPos = from + (target - from) * followLerpK;
    tailTransform.SetPosition(TailLookAtPos);
    tailTransform.SetLocalRotation(tail->RunTimeRotation);
    tailTransform.SetLocalScale(engine::Vector3::One() * (M_Scale * (1.0f + tail->currentStep)));

    // Comes last because it changes the steps that the tail scale above has just used.
    StepWalkWave();
}

void BaseCharacterEntity::WriteSegmentTransforms() {
    const int invincibleIndex = BattleTuning::Instance().InvincibleAnimBodyIndex;
    // Every segment lives under the pool's root: its world-to-local change is made once per snake, not
    // once per segment.
    const SnakeBodyEntity* first = m_Body.Empty() ? nullptr : m_Body.Segment(0).Get();
    const engine::Transform* root = first ? first->transform().Parent() : nullptr;
    const engine::AffineMatrix toLocal = root ? root->WorldToLocalMatrix() : engine::AffineMatrix::Identity();
    const engine::Quaternion unrotate = root ? root->Rotation().Inverse() : engine::Quaternion::Identity();
    for (int i = 0; i < m_Body.Count(); ++i) {
        SnakeBodyEntity* segment = m_Body.Segment(i).Get();
        if (!segment) continue;
        engine::Transform& t = segment->transform();
        const engine::Vector3 local = toLocal.MultiplyPoint(m_Body.Position(i));
        // Positions are written every frame, rotations less often: with updateIndex 1, segments 0
        // to 8 may turn, and further back 10, 13, 16 and so on.
        if ((i < AlwaysWrittenRotations || i % Groups == updateIndex) && m_Body.Faces(i))
            t.SetLocalPositionAndRotation(local, unrotate * m_Body.Rotation(i));
        else
            t.SetLocalPosition(local);
        // The effect sits on the segment in front of the configured index, hence the i > 0 test.
        if (i == invincibleIndex && m_Invincible && i > 0)
            if (engine::GameObject* effect = m_Named.EffInvincible.Get())
                effect->transform().SetPositionAndRotation(m_Body.Position(i - 1), m_Body.Rotation(i - 1));
    }
}

void BaseCharacterEntity::StepWalkWave() {
    const BattleTuning& tuning = BattleTuning::Instance();
    SnakeTail& tail = *GetSnakeTail();
    // Scales of one interleaved group, counted on from the follow step's count, with the values shown
    // until this frame's shift.
    const int count = m_Body.Count();
    for (int j = 0; j < count; ++j) {
        const int i = count - 1 - j;
        // With 10 segments and updateIndex 0, j is 2, 5 and 8, which rescales segments 7, 4 and 1.
        if ((count + j) % Groups != updateIndex) continue;
        if (SnakeBodyEntity* segment = m_Body.Segment(i).Get())
            segment->transform().SetLocalScale(engine::Vector3::One() * (M_Scale * (1.0f + m_Body.CurrentStep(i))));
    }
    // The tail feeds its step into the wave, and the value returned becomes the head's step for
    // the next frame.
    nextStep = m_Body.ShiftWave(tail.currentStep);

    // These expressions hold the tail's step at zero. Resetting the direction makes the wave start
    // by rising once another expression is set.
    if (expressionId >= 622 && expressionId <= 625) {
        tail.nextStep = 0.0f;
        m_EachStep = 1.0f;
    } else {
        // The step climbs to the maximum and falls back to zero, over and over. The limits are
        // tested after the addition, so the value can pass one slightly before it turns.
        tail.nextStep += tuning.SnakeWalkScaleStepTimes * m_EachStep;
        if (tail.nextStep <= 0.0f) m_EachStep = 1.0f;
        if (tail.nextStep >= tuning.SnakeWalkMaxScaleTimes) m_EachStep = -1.0f;
    }
    tail.currentStep = tail.nextStep;

    if (engine::GameObject* head = GetSnakeHead())
        head->transform().SetLocalScale(engine::Vector3::One() * (M_Scale * (1.0f + currentStep)));
    if (engine::GameObject* arrow = m_Named.Arrow.Get()) arrow->transform().SetLocalScale(engine::Vector3::One() * M_Scale);
    currentStep = nextStep;
    // Advanced once per frame, after both users of the group, the rotations and the scales, have
    // read it.
    updateIndex = (updateIndex + 1) % Groups;
}

}  // namespace qk::main
