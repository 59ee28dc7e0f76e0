// The computer snake's steering: the scan of its surroundings, the flee decision, the food choice, the
// boost and the off-screen check.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/battle/AIEntity.h"
#include "game/battle/BorderEntity.h"
#include "game/battle/ContactOwners.h"
#include "game/battle/GameService.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/SnakeTail.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/physics/Collider2D.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/scene/ObjectFrees.h"

namespace qk::main {
namespace {

constexpr float WallMargin = 0.5f;  // u subtracted from every wall distance

engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }
float Distance2(engine::Vector2 a, engine::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}
// How far ahead the flee decision asks for an enemy's matrix.
constexpr std::size_t EnemiesAhead = 8;
// A head or a segment: bound to the snake it belongs to.
bool IsBoundSnakePart(const engine::ContactOwner& bound) {
    return ContactOwners::Is<ContactKind::SnakeHead>(bound) || ContactOwners::Is<ContactKind::SnakeBody>(bound);
}
bool IsDroppedFood(const PropsData& data) {
    return data.BuffType == BuffType::Food && data.BirthType == FoodBirthType::FromPlayer;
}
// What a step needs only while it runs, shared by all snakes (one steps at a time, and no step calls
// another snake's). Each grows to the busiest scan of any snake and then stays: a frame allocates nothing.
template <class T>
std::vector<T>& Scratch() {
    static std::vector<T> list = [] {
        std::vector<T> made;
        made.reserve(4 * AIEntity::ScanCapacity);
        return made;
    }();
    list.clear();
    return list;
}
// The shown pickup behind a handle, or null once it is hidden, eaten or gone.
template <class Handle>
PropsEntity* LivePickup(const Handle& handle) {
    PropsEntity* pickup = handle.Get();
    return pickup && pickup->mPropsData && !pickup->mDead ? pickup : nullptr;
}

}  // namespace

PropsEntity* AIEntity::FoodTarget() const { return LivePickup(m_RuntimeFoodTarget); }

void AIEntity::CheckAvoid(float dis, engine::Vector2 avoidDir, float avoidDis, float acceleratDis) {
    if (dis >= avoidDis) return;
    m_NeedDodge = true;
    moveDirection += avoidDir;
    if (dis <= acceleratDis) m_SpeedUpDodge = true;
}

bool AIEntity::IsOwnPart(const engine::FoundCollider& found) const {
    // What is bound to the snake (its head, the segments the pool lent it) the scan's query left out, so
    // a head or segment found is another snake's (a segment never lives under a snake's root); the rest
    // of its parts (food finder, tail) live under its root.
    return !IsBoundSnakePart(found.Owner) && found.Place->IsChildOf(transform());
}

void AIEntity::Scan() {
    if (const engine::GameObject* head = GetSnakeHead()) {
        Scan(head->transform());
        return;
    }
    tfEnemys.clear();
    tfFoods.clear();
}

void AIEntity::Scan(const engine::Transform& head) {
    tfEnemys.clear();
    tfFoods.clear();
    const float radius = BattleTuning::Instance().FoodFindCircleRadius * M_Scale;
    // The snake's own head and lent segments are bound to it and left out by the query; what is left
    // of its own parts (food finder, tail) is told apart below.
    // The query hands back the records the physics keeps of what it found: a crowded scan's hundreds
    // of finds are told apart by their owners without reading the colliders or (but for the few parts
    // bound to no snake) their transforms. A pickup is held unresolved: the food choice resolves it.
    std::vector<engine::FoundCollider>& found = Scratch<engine::FoundCollider>();
    engine::Physics2D::OverlapCircle(Flat(head.Position()), radius, Filter, found, Id());
    for (const engine::FoundCollider& part : found) {
        if (ContactOwners::Is<ContactKind::Pickup>(part.Owner))
            tfFoods.emplace_back(part.Owner);
        else if (!IsOwnPart(part))
            tfEnemys.push_back({part.PlaceRef, part.Place});
    }
    m_ScanFrees = engine::ObjectsFreedSoFar();
}

void AIEntity::DecideDodge() {
    const engine::GameObject* head = GetSnakeHead();
    if (!head) {
        moveDirection = {};
        m_NeedDodge = m_SpeedUpDodge = false;
        return;
    }
    DecideDodge(head->transform());
}

void AIEntity::DecideDodge(const engine::Transform& head) {
    moveDirection = {};
    m_NeedDodge = m_SpeedUpDodge = false;
    const engine::Vector2 at = Flat(head.Position());
    const float avoid = m_AIInfo.AvoidDis * M_Scale;
    const float accelerate = m_AIInfo.AcceleratDis * M_Scale;
    // The enemies' matrices are asked for some places ahead of their reads, so that the scattered
    // reads overlap without a crowd's hundreds of them pushing the first out of the cache before they
    // are read; the reads run in the scan's order, as the sum of the flee directions needs. While
    // nothing has been freed since the scan, the transforms it found are all still there and their
    // handles need no lookup (the object table's slots are as scattered as the transforms).
    const bool foundLive = engine::ObjectsFreedSoFar() == m_ScanFrees;
    std::vector<const engine::Transform*>& enemies = Scratch<const engine::Transform*>();
    for (const ScannedPart& part : tfEnemys)
        if (const engine::Transform* enemy = foundLive ? part.Found : part.Get()) enemies.push_back(enemy);
    const std::size_t count = enemies.size();
    for (std::size_t i = 0; i < std::min(count, EnemiesAhead); ++i) enemies[i]->PrefetchWorld();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + EnemiesAhead < count) enemies[i + EnemiesAhead]->PrefetchWorld();
        const engine::Transform* enemy = enemies[i];
        const engine::Vector2 from = Flat(enemy->Position());
        const float d2 = Distance2(at, from);
        if (d2 >= avoid * avoid) continue;  // no threat: the test below would change nothing
        const float d = std::sqrt(d2);
        const engine::Vector2 away = d > 0.00001f ? (at - from) / d : engine::Vector2{};
        CheckAvoid(d2, away, avoid * avoid, accelerate * accelerate);
    }
    GameService& battle = GameService::Instance();
    if (!battle.HasBorder()) return;
    const auto wall = [&](int slot) { return Flat(battle.Border[static_cast<std::size_t>(slot)]->transform().Position()); };
    CheckAvoid(wall(0).y - at.y - WallMargin, {0.0f, -1.0f}, avoid, accelerate);
    CheckAvoid(at.y - wall(1).y - WallMargin, {0.0f, 1.0f}, avoid, accelerate);
    CheckAvoid(wall(2).x - at.x - WallMargin, {-1.0f, 0.0f}, avoid, accelerate);
    CheckAvoid(at.x - wall(3).x - WallMargin, {1.0f, 0.0f}, avoid, accelerate);
}

void AIEntity::ChooseFood(engine::Vector2 viewCentre) {
    if (const engine::GameObject* head = GetSnakeHead())
        ChooseFood(head->transform(), viewCentre);
    else
        moveDirection = {};
}

void AIEntity::ChooseFood(const engine::Transform& head, engine::Vector2 viewCentre) {
    moveDirection = {};
    const engine::Vector2 at = Flat(head.Position());
    const float backRadius = BattleTuning::Instance().AIBackRadius;
    const float back2 = backRadius * backRadius;
    PropsEntity* target = LivePickup(m_RuntimeFoodTarget);
    if (!target && Distance2(at, viewCentre) > back2) {
        moveDirection = viewCentre - at;
        return;
    }
    int best = 0;
    // The dropped food seen this time; nothing below frees a pickup.
    std::vector<PropsEntity*>& droppedFoods = Scratch<PropsEntity*>();
    for (const ContactOwners::OwnerRef<ContactKind::Pickup>& food : tfFoods) {
        PropsEntity* pickup = LivePickup(food);
        if (!pickup) continue;
        const PropsData& data = *pickup->mPropsData;
        if (Distance2(Flat(data.Position()), viewCentre) > back2) continue;
        if (m_AIInfo.IsSpeedup && IsDroppedFood(data)) {
            m_FindFoodFromPlayer = true;
            isSpeedUpMode = true;
            SpeedUpTime = 0.0f;
            droppedFoods.push_back(pickup);
            target = pickup;
        }
        if (data.BuffType == BuffType::Food && data.ScoreFactor > best) {
            target = pickup;
            best = data.ScoreFactor;
        } else if (data.BuffType == BuffType::Skill) {
            target = pickup;
            break;
        }
    }
    const bool targetDropped = target && IsDroppedFood(*target->mPropsData);
    if (!target || (m_FindFoodFromPlayer && !targetDropped)) {
        float nearest = std::numeric_limits<float>::max();
        for (PropsEntity* dropped : droppedFoods) {
            const float d2 = Distance2(at, Flat(dropped->transform().Position()));
            if (d2 < nearest) {
                nearest = d2;
                target = dropped;
            }
        }
    }
    m_RuntimeFoodTarget = target;
    if (!target) return;
    moveDirection = Flat(target->transform().Position()) - at;
}

void AIEntity::Boost(const engine::Transform& head, float deltaSeconds) {
    if (m_SpeedUpDodge) {
        const engine::Vector2 up = Flat(head.Up());
        isSpeedUpMode = up.x * moveDirection.x + up.y * moveDirection.y > 0.0f;
        if (isSpeedUpMode) SpeedUpTime = 0.0f;
    }
    MoveHead(deltaSeconds);
    if (!isSpeedUpMode) return;
    SpeedUpTime += deltaSeconds;
    if (SpeedUpTime >= BoostSeconds) {
        SpeedUpTime = 0.0f;
        isSpeedUpMode = false;
        m_SpeedUpDodge = false;
    }
}

bool AIEntity::CheckOutside(float now, engine::Vector2 viewCentre) {
    const auto inside = [&](engine::Vector3 part) { return Distance2(Flat(part), viewCentre) < outsidDir; };
    bool in = false;
    if (const engine::GameObject* head = GetSnakeHead()) in = inside(head->transform().Position());
    if (!in)
        if (const SnakeTail* tail = GetSnakeTail()) in = inside(tail->transform().Position());
    for (int i = 0; !in && i < Body().Count(); ++i) in = inside(Body().Position(i));
    isOutside = !in;
    if (in) insideTime = now;
    chackOutsideTime = now + (in ? OutsideCheckIn : OutsideCheckOut);
    if (now - insideTime <= OutsideDeathDelay) return false;
    Dead();
    return true;
}

}  // namespace qk::main
