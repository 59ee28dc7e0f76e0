// A snake's body: creating and removing segments, and the per-frame follow step with its walk wave
// over the dense segment arrays.
#include "game/battle/SnakeBody.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "framework/core/QKDebug.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeRules.h"
#include "game/battle/SnakeServices.h"
#include "game/battle/SnakeTail.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

constexpr int AlwaysWrittenRotations = 9;  // segments nearest the head turn every frame
constexpr int Groups = 3;                   // the rest are written one interleaved group per frame
constexpr int TransformsAhead = 8;          // segments between a transform's fetch and its write

// Every fourth segment, from the fourth, carries a trigger (its transform is then followed).
bool Touchable(int index) { return (index + 1) % 4 == 0; }

// Asks the cache for what a move writes of a transform about to be moved (nothing for an empty slot),
// with the scale's line when the walk wave scales it this frame.
void FetchForWriting(const engine::Transform* transform, bool scaled) {
    if (!transform) return;
    if (scaled) transform->PrefetchScale();
    transform->PrefetchLocal();
}

}  // namespace

void SnakeBody::Grow(BaseCharacterEntity& snake) {
    const BattleTuning& tuning = BattleTuning::Instance();
    const float now = engine::Time::GetTime();
    if (now > CreatTime || snake.isModel || CreatedLength < tuning.PlayerSnakeInitLength) {
        CreatTime = now + tuning.SnakeCreateBodySectionTime;
        if (CreatedLength < snake.TargetLength) CreateBody(snake);
    }
}

void SnakeBody::ChangeBodyLength(BaseCharacterEntity& snake, int temp_Length) {
    const int d = temp_Length - m_Chain.Count();
    if (d > 0) {
        snake.TargetLength = temp_Length;
        return;
    }
    SnakeTail* tail = snake.GetSnakeTail();
    SnakeData* parts = snake.m_Parts.Get();
    SnakeLooks& looks = snake.m_Looks;
    for (int removed = 0; removed < -d && !m_Chain.Empty(); ++removed) {
        --CreatedLength;
        looks.AdvanceColour(-1);
        const int last = m_Chain.Count() - 1;
        if (tail) {
            tail->transform().SetPosition(m_Chain.Position(last));
            looks.ShowNextColourOnTail(parts);
            engine::GameObject* head = snake.GetSnakeHead();
            engine::Transform* before = last > 0 ? m_Chain.SegmentTransform(last - 1) : nullptr;
            if (before)
                tail->SetSnakeTailData(*before, snake.M_Scale, m_Chain.Rotation(last - 1));
            else if (head)
                tail->SetSnakeTailData(head->transform(), snake.M_Scale, snake.RunTimeRotation);
        }
        ClearOneBody();
    }
    looks.ApplyMaterialValues(snake);
    snake.TargetLength = CreatedLength;
}

void SnakeBody::CreateBody(BaseCharacterEntity& snake) {
    ++CreatedLength;
    PoolComponent* pool = PoolComponent::Instance.Get();
    // Lent next to the body's last segment, so that the body's segments lie together.
    const SnakeBodyEntity* last = m_Chain.Empty() ? nullptr : m_Chain.Segment(m_Chain.Count() - 1);
    SnakeBodyEntity* segment = pool ? pool->CreateSnakeBodyEntity(snake.EntityId(), last) : nullptr;
    if (!pool) QKDebug::Error("BaseCharacterEntity.CreateBody: no segment pool; the body does not grow.");
    if (segment) SetSnakeBodyEntity(snake, *segment);
}

void SnakeBody::SetSnakeBodyEntity(BaseCharacterEntity& snake, SnakeBodyEntity& segment) {
    engine::GameObject* head = snake.GetSnakeHead();
    SnakeTail* tail = snake.GetSnakeTail();
    if (!head || !tail) {
        PoolComponent::Instance->HideSnakeBody(segment);
        return;
    }
    const int index = m_Chain.Count();
    engine::Transform* before = index > 0 ? m_Chain.SegmentTransform(index - 1) : nullptr;
    engine::Transform& predecessor = before ? *before : head->transform();
    const engine::Quaternion rotation = before ? m_Chain.Rotation(index - 1) : snake.RunTimeRotation;

    // The new segment starts the wave where the tail will be next.
    const float startStep = tail->nextStep;

    SnakeLooks& looks = snake.m_Looks;
    const int colourId = looks.SegmentColourId();
    const engine::Sprite* sprite = SnakeServices::BodySpriteOf(colourId);
    if (sprite)
        looks.mBodyBlock.SetTexture("_MainTex", sprite->texture);
    else
        QKDebug::Log("对应的蛇身图片没有获取到：" + std::to_string(colourId));
    segment.InitSnakeBody(predecessor, snake, sprite, rotation, looks.mBodyBlock, index);
    looks.AdvanceColour(1);
    if (engine::SpriteRenderer* renderer = segment.BodySprite.Get()) {
        renderer->SetSortingOrder(OrderValue);
        engine::CullGroup& run = CullOf(index);
        renderer->SetCullGroup(&run);
        // Placed after this frame's bounds were: they must hold it too.
        if (engine::Rect drawn; renderer->CullBounds(drawn)) run.Encapsulate(drawn);
    }
    MeasureReach(segment);
    --OrderValue;

    looks.ShowNextColourOnTail(snake.m_Parts.Get());
    m_Chain.Append(&segment, segment.transform().Position(), rotation, startStep);
    tail->SetSnakeTailData(segment.transform(), snake.M_Scale, rotation);
    segment.SetTouchable(Touchable(index));
}

void SnakeBody::ClearOneBody() {
    if (m_Chain.Empty()) return;
    SnakeBodyEntity* segment = m_Chain.Segment(m_Chain.Count() - 1);
    m_Chain.PopBack();
    m_CullHeld = std::min(m_CullHeld, m_Chain.Count());  // a segment grown in its place is not held
    if (segment) {
        if (PoolComponent* pool = PoolComponent::Instance.Get())
            pool->HideSnakeBody(*segment);
        else
            segment->Reset();
    }
}

void SnakeBody::ClearAll() {
    while (!m_Chain.Empty()) ClearOneBody();
}

void SnakeBody::Follow(BaseCharacterEntity& snake, float deltaSeconds) {
    const BattleTuning& tuning = BattleTuning::Instance();
    engine::GameObject* head = snake.GetSnakeHead();
    SnakeTail* tail = snake.GetSnakeTail();
    if (!head || !tail) return;

    const float v = snake.MoveSpeed * (snake.isSpeedUpMode ? tuning.SnakeSpeedUpTimes : 1.0f);
    const float travel = v * deltaSeconds;
    const float spacing = tuning.SnakeBodyDistance * snake.M_Scale;
    followLerpK = travel + spacing > 0.0f ? std::clamp(travel / (travel + spacing), 0.0f, 1.0f) : 0.0f;

    const engine::Vector3 headPosition = head->transform().Position();
    m_Chain.Follow(headPosition.x, headPosition.y, followLerpK);
    WriteSegmentTransforms(snake);
    PlaceCullBounds(snake);

    // The tail follows the last segment (the head without one) and always turns.
    const int count = m_Chain.Count();
    const engine::Vector3 target = count > 0 ? m_Chain.Position(count - 1) : headPosition;
    engine::Transform& tailTransform = tail->transform();
    const engine::Vector3 from = tailTransform.Position();
    if (const engine::Vector3 toward = target - from; toward.x != 0.0f || toward.y != 0.0f)
        tail->RunTimeRotation = SnakeRules::FacingRotation(toward.x, toward.y);
    TailLookAtPos = from + (target - from) * followLerpK;
    tailTransform.SetPosition(TailLookAtPos);
    tailTransform.SetLocalRotation(tail->RunTimeRotation);
    tailTransform.SetLocalScale(engine::Vector3::One() * (snake.M_Scale * (1.0f + tail->currentStep)));

    StepWalkWave(snake, *head, *tail);
}

void SnakeBody::WriteSegmentTransforms(BaseCharacterEntity& snake) {
    const int invincibleIndex = BattleTuning::Instance().InvincibleAnimBodyIndex;
    const bool invincible = snake.Invincible();
    // Every segment lives under the pool's root: its world-to-local change is made once per snake, not
    // once per segment.
    const engine::Transform* root = PoolRoot();
    if (!root) {
        m_Root = {};
    } else if (const std::uint32_t changes = root->WorldChangeCount();
               root->Id() != m_Root.id || changes != m_Root.changes) {
        m_Root = {root->Id(), changes, root->WorldToLocalMatrix(), root->Rotation().Inverse()};
    }
    const engine::AffineMatrix& toLocal = m_Root.toLocal;
    const engine::Quaternion unrotate = m_Root.unrotate;
    const int count = m_Chain.Count();
    // The walk wave's group of this frame takes its scale in the same write, so each transform is
    // reached once a frame: every Groups-th segment from the first of them.
    const int firstScaled = FirstScaledSegment(count);
    int nextScaled = firstScaled;
    const float scale = snake.M_Scale;
    // The segments that turn this frame, stated once: the first few, then every Groups-th from the
    // first of this frame's group past them. Their rotations are worked out together first, in body
    // order, and taken as the sweep reaches each of them.
    if (m_Turns.size() < static_cast<std::size_t>(count)) m_Turns.resize(static_cast<std::size_t>(count));
    const int always = std::min(AlwaysWrittenRotations, count);
    const int firstOfGroup = always + ((updateIndex - always) % Groups + Groups) % Groups;
    m_Chain.Rotations(0, always, 1, m_Turns.data());
    m_Chain.Rotations(firstOfGroup, count, Groups, m_Turns.data() + always);
    const engine::Quaternion* turn = m_Turns.data();
    int nextTurn = always > 0 ? 0 : firstOfGroup;
    for (int i = 0; i < count; ++i) {
        // Each segment's transform is a cache miss of its own (pooled objects lie apart): they are
        // fetched some segments ahead, for writing.
        if (i + TransformsAhead < count) {
            const int ahead = i + TransformsAhead;
            FetchForWriting(m_Chain.SegmentTransform(ahead), (ahead - firstScaled) % Groups == 0);
        }
        const engine::Quaternion* rotation = nullptr;
        if (i == nextTurn) {
            rotation = turn++;
            nextTurn = i + 1 < always ? i + 1 : (i < firstOfGroup ? firstOfGroup : i + Groups);
        }
        const bool scaled = i == nextScaled;
        if (scaled) nextScaled += Groups;
        engine::Transform* segment = m_Chain.SegmentTransform(i);
        if (!segment) continue;
        engine::Transform& t = *segment;
        const engine::Vector3 local = toLocal.MultiplyPoint(m_Chain.Position(i));
        if (rotation && m_Chain.Faces(i))
            t.SetLocalPositionAndRotation(local, unrotate * *rotation);
        else
            t.SetLocalPosition(local);
        if (scaled) t.SetLocalScale(engine::Vector3::One() * (scale * (1.0f + m_Chain.CurrentStep(i))));
        if (i == invincibleIndex && invincible && i > 0)
            if (engine::GameObject* effect = snake.m_Named.EffInvincible.Get())
                effect->transform().SetPositionAndRotation(m_Chain.Position(i - 1), m_Chain.Rotation(i - 1));
    }
}

void SnakeBody::FetchFirstSegments() const {
    const int ahead = std::min(TransformsAhead, m_Chain.Count());
    const int firstScaled = FirstScaledSegment(m_Chain.Count());
    for (int i = 0; i < ahead; ++i) FetchForWriting(m_Chain.SegmentTransform(i), i % Groups == firstScaled);
}

int SnakeBody::FirstScaledSegment(int count) const {
    // The wave's group of this frame, as j % Groups with j counted from the tail (0 is the last
    // segment), is the one with (count + j) % Groups == updateIndex; i = count - 1 - j from the head.
    const int fromTail = ((updateIndex - count) % Groups + Groups) % Groups;
    return ((count - 1 - fromTail) % Groups + Groups) % Groups;
}

void SnakeBody::MeasureReach(const SnakeBodyEntity& segment) {
    const engine::SpriteRenderer* renderer = segment.BodySprite.Get();
    engine::Rect drawn;
    if (!renderer || !renderer->CullBounds(drawn)) {
        m_Reach = std::numeric_limits<float>::infinity();  // drawn by a shape of its own: never culled as one
        return;
    }
    const engine::Transform& t = segment.transform();
    const float scale = t.LossyScale().x;
    if (!(scale > 0.0f)) {
        m_Reach = std::numeric_limits<float>::infinity();
        return;
    }
    const engine::Vector3 at = t.Position();
    const float dx = std::max(std::fabs(drawn.XMin() - at.x), std::fabs(drawn.XMax() - at.x));
    const float dy = std::max(std::fabs(drawn.YMin() - at.y), std::fabs(drawn.YMax() - at.y));
    m_Reach = std::max(m_Reach, std::sqrt(dx * dx + dy * dy) / scale);
}

const engine::Transform* SnakeBody::PoolRoot() const {
    for (int i = 0; i < m_Chain.Count(); ++i)
        if (const engine::Transform* segment = m_Chain.SegmentTransform(i)) return segment->Parent();
    return nullptr;
}

void SnakeBody::KeepCullBounds() {
    const int count = m_Chain.Count();
    const engine::Transform* root = PoolRoot();
    if (m_CullHeld < 0 || !root || root->Id() != m_Root.id || root->WorldChangeCount() != m_Root.changes) {
        m_CullHeld = -1;
        return;
    }
    for (int run = 0; run < UsedCullRuns(); ++run) m_Cull[static_cast<std::size_t>(run)].KeepBounds();
    // Segments grown since were placed where they stay: their own bounds widen their run's.
    for (int i = std::min(m_CullHeld, count); i < count; ++i) {
        const SnakeBodyEntity* segment = m_Chain.Segment(i);
        const engine::SpriteRenderer* renderer = segment ? segment->BodySprite.Get() : nullptr;
        if (engine::Rect drawn; renderer && renderer->CullBounds(drawn)) CullOf(i).Encapsulate(drawn);
    }
    m_CullHeld = count;
}

void SnakeBody::PlaceCullBounds(BaseCharacterEntity& snake) {
    const float scale = std::max({snake.M_Scale, m_RecentScales[0], m_RecentScales[1], m_RecentScales[2]});
    m_RecentScales[2] = m_RecentScales[1];
    m_RecentScales[1] = m_RecentScales[0];
    m_RecentScales[0] = snake.M_Scale;
    m_CullHeld = -1;
    if (m_Chain.Empty() || !(m_Reach > 0.0f) || !std::isfinite(m_Reach)) return;
    const BattleTuning& tuning = BattleTuning::Instance();
    // The wave may pass its top by a step before it turns; a quarter more for what rounding and a
    // slightly larger sprite among the colours could add.
    const float wave = 1.0f + tuning.SnakeWalkMaxScaleTimes + tuning.SnakeWalkScaleStepTimes;
    const float margin = 1.25f * m_Reach * scale * wave;
    const int count = m_Chain.Count();
    for (int run = 0; run < UsedCullRuns(); ++run) {
        const int first = run * CullRun;
        const int last = run == CullRuns - 1 ? count : std::min(count, first + CullRun);
        const engine::Rect extent = m_Chain.Extent(first, last - first);
        m_Cull[static_cast<std::size_t>(run)].SetBounds(engine::Rect::MinMaxRect(
            extent.XMin() - margin, extent.YMin() - margin, extent.XMax() + margin, extent.YMax() + margin));
    }
    m_CullHeld = count;
}

void SnakeBody::StepWalkWave(BaseCharacterEntity& snake, engine::GameObject& head, SnakeTail& tail) {
    const BattleTuning& tuning = BattleTuning::Instance();
    const float scale = snake.M_Scale;
    // The segments' scales of this frame went out with their places (WriteSegmentTransforms).
    nextStep = m_Chain.ShiftWave(tail.currentStep);

    if (const int expressionId = snake.m_Looks.expressionId; expressionId >= 622 && expressionId <= 625) {
        tail.nextStep = 0.0f;
        m_EachStep = 1.0f;
    } else {
        tail.nextStep += tuning.SnakeWalkScaleStepTimes * m_EachStep;
        if (tail.nextStep <= 0.0f) m_EachStep = 1.0f;
        if (tail.nextStep >= tuning.SnakeWalkMaxScaleTimes) m_EachStep = -1.0f;
    }
    tail.currentStep = tail.nextStep;

    head.transform().SetLocalScale(engine::Vector3::One() * (scale * (1.0f + currentStep)));
    if (engine::GameObject* arrow = snake.m_Named.Arrow.Get())
        arrow->transform().SetLocalScale(engine::Vector3::One() * scale);
    currentStep = nextStep;
    updateIndex = (updateIndex + 1) % Groups;
}

void SnakeBody::Reset() {
    OrderValue = 32767;
    m_Chain.Clear();
    CreatedLength = 0;
    CreatTime = 0.0f;
    currentStep = nextStep = 0.0f;
    m_EachStep = 1.0f;
    updateIndex = 0;
    m_Reach = 0.0f;
    m_CullHeld = -1;
    m_Root = {};
}

}  // namespace qk::main
