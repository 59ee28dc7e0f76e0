// A simulated opponent's snake in battle: scans its surroundings every few frames, flees other snakes
// and the square walls, steers toward the best pickup in view (boosting after food dropped by dead
// snakes), drifts back toward the camera when idle, and dies quietly after staying far off screen.
#pragma once

#include <cstdint>

#include "game/battle/AIScanList.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/ContactOwners.h"
#include "runtime/engine/physics/ContactFilter2D.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
struct FoundCollider;
class Transform;
}  // namespace engine

namespace qk::main {

class PropsEntity;

// Main thread only. The type row's values are copied at show, so a reloaded table never dangles; a
// snake without a type row moves straight on and does not scan.
class AIEntity : public engine::Behaviour<AIEntity, BaseCharacterEntity> {
public:
    static constexpr float TeamScoreFactor = 4.0f;
    static constexpr int ScanCapacity = 96;  // each scan list's share of the lists' shared store; more still fit
    static constexpr int BigSnakeScore = 100000;   // at most one shown AI snake starts above this
    static constexpr float OutsideCheckIn = 5.0f;  // s to the next off-screen check after an inside result
    static constexpr float OutsideCheckOut = 2.0f;  // s to it after an outside result
    static constexpr float OutsideDeathDelay = 10.0f;  // s off screen after which the snake dies
    static constexpr float BoostSeconds = 1.0f;    // an AI boost lasts this long after its last trigger

    // The steering values of the snake's AI type row (QKAItypeInfo).
    struct AIType {
        int FindInterval = 0;   // frames between two scans
        float AvoidDis = 0.0f;  // flee distance in units of M_Scale
        float AcceleratDis = 0.0f;  // boost-while-fleeing distance in units of M_Scale
        int DodgeInterval = 0;  // frames between two flee decisions
        bool IsSpeedup = false;  // chases food dropped by dead snakes, boosting
    };

    // An enemy part as the last scan found it: its checked handle, and the transform it named then.
    struct ScannedPart {
        engine::Ref<engine::Transform> Part;
        const engine::Transform* Found = nullptr;  // read only while no object was freed since the scan
        engine::Transform* Get() const { return Part.Get(); }
    };

    // Every change is multiplied by 4 in the team mode; otherwise unchanged.
    void AddScore(float score, bool showHint) override;
    void EatProp(int propID) override;
    // The base death, then the roster brings a snake back after a delay.
    void Dead() override;
    // The food finder touched something: the food target is chosen again.
    void OnEat() override { m_RuntimeFoodTarget.Reset(); }

    // The flee test of one threat: below avoidDis the snake flees and avoidDir joins the wanted
    // direction; at acceleratDis or closer it also boosts while fleeing.
    void CheckAvoid(float dis, engine::Vector2 avoidDir, float avoidDis, float acceleratDis);

    // ---- The steps of a frame, in order (public for the benchmark of the scan and the food choice).
    // Colliders of other snakes and pickups within FoodFindCircleRadius x M_Scale of the head.
    void Scan();
    // Flee flags and direction from the last scan's enemies and the walls.
    void DecideDodge();
    // The wanted direction when not fleeing: the best pickup of the last scan, or back to `viewCentre`.
    void ChooseFood(engine::Vector2 viewCentre);

    // ---- Read by tests and the battle's summary.
    bool HasAIType() const { return m_HasAIType; }
    const AIType& Type() const { return m_AIInfo; }
    bool NeedDodge() const { return m_NeedDodge; }
    bool SpeedUpDodge() const { return m_SpeedUpDodge; }
    bool IsOutside() const { return isOutside; }
    PropsEntity* FoodTarget() const;
    const AIScanList<ScannedPart>& Enemies() const { return tfEnemys; }
    int ExpressionId() const { return m_ExpressionId; }

    void OnInit(EntityUserData userData) override;
    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    // The head and tail pictures, the face and tail, or random static eyes and mouth.
    void ShowLooks();
    void TakeAIType(FakeAIData& roster);
    void TakeSkin(const FakeAIData& roster);
    void ApplyBigSnakeRule(FakeAIData& roster);
    // The off-screen check; true when the snake died of it.
    bool CheckOutside(float now, engine::Vector2 viewCentre);
    bool IsOwnPart(const engine::FoundCollider& found) const;
    // The steps above with the frame's head already resolved.
    void Scan(const engine::Transform& head);
    void DecideDodge(const engine::Transform& head);
    void ChooseFood(const engine::Transform& head, engine::Vector2 viewCentre);
    void Boost(const engine::Transform& head, float deltaSeconds);

    // ---- Type and look
    AIType m_AIInfo;
    bool m_HasAIType = false;
    int m_ExpressionId = 0;
    bool m_OwnsBigSnake = false;  // this snake set FakeAIManager::HasBigSnake and clears it at hide

    // ---- Scan: its results, kept until the next scan, in blocks of a store all snakes share; what a
    // step needs only while it runs is in scratch lists shared by all snakes too (AIEntitySteering.cpp),
    // so that a steady frame allocates nothing.
    engine::ContactFilter2D Filter;
    AIScanList<ScannedPart> tfEnemys{ScanCapacity};
    std::uint64_t m_ScanFrees = 0;  // engine::ObjectsFreedSoFar() at the last scan
    AIScanList<ContactOwners::OwnerRef<ContactKind::Pickup>> tfFoods{ScanCapacity};  // resolved by the food choice

    // ---- Steering (the wanted direction is moveDirection)
    bool m_NeedDodge = false;
    bool m_SpeedUpDodge = false;
    bool m_FindFoodFromPlayer = false;
    engine::Ref<PropsEntity> m_RuntimeFoodTarget;
    int findEnemyTime = 0;
    int dodgeTime = 0;

    // ---- Off screen (engine time, s)
    float outsidDir = 0.0f;  // squared distance from the camera beyond which a part counts as outside
    bool isOutside = false;
    float chackOutsideTime = 0.0f;
    float insideTime = 0.0f;  // kept across shows
};

}  // namespace qk::main
