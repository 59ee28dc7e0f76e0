// A pickup on the map: food, a power-up buff or a dropped coin. Shows its picture, grows in when shown
// in view, flies into its eater when eaten, and a dropped one shrinks away at the end of its lifetime.
#pragma once

#include "framework/core/Entity.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace qk::main {

class PropsData;

// Shown by PropsMgr::AddProps from the template of entity row 7100: a box trigger tagged "Food" on the
// root and the picture on the child "Icon". Main thread only.
class PropsEntity : public engine::Behaviour<PropsEntity, qk::Entity> {
public:
    // The pickup's own scale grows from 0 to the data scale over this long when shown in view.
    static constexpr float GrowDuration = 0.5f;   // s
    // A dropped pickup shrinks away over the last this long of its lifetime.
    static constexpr float ShrinkDuration = 0.5f; // s
    // The power-up that drifts about.
    static constexpr int DriftingPropId = 8;
    static constexpr int CoinPropId = 7;

    // The show data from show to hide, else null; owned by the entity component (given back to the
    // pool on hide). Callers read it during the call and keep nothing.
    PropsData* mPropsData = nullptr;
    bool mDead = false;      // eaten: flying into the eater, waiting to be hidden
    engine::Vector3 mDir;    // drift direction: x and y drawn in [-1, 1] at each show, z 0
    bool mStartMove = false; // the pickup drifts
    float moveSpeed = 600.0f;  // u/s of the drift (10 units a frame at 60 frames a second)

    // The eaten pickup tells its creator (removeData true), turns its collider off and flies to `pos`
    // (a fixed point) in FoodFlyDuration while shrinking to half size, then is hidden. Eating an eaten
    // pickup does nothing.
    void EatDead(engine::Vector3 pos);
    bool IsDead() const { return mDead; }
    // The position lies within the main camera's view, widened by the pickup's size (data scale x 120).
    // False without a main camera or show data.
    bool CheckInSight() const;

    // The trigger that food finders touch; null when the template lacks it.
    engine::BoxCollider2D* Collider() const;

    void OnInit(EntityUserData userData) override;
    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnRecycle() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Only a drifting pickup moves itself; the others change through their tweens.
    bool TakesUpdates() const override { return mStartMove; }

private:
    void ShowPicture();
    void ShowSkillPicture();
    void ShowFoodPicture();
    void Appear();
    void SetColliderEnabled(bool enabled) const;
    bool IsDroppedSkill() const;
    // The lifetime of a dropped pickup: stands, shrinks over its last half second, then is hidden.
    engine::Sequence LifeTime();

    engine::Ref<engine::BoxCollider2D> mBoxCollider2D;
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;  // the picture of the child "Icon"
};

}  // namespace qk::main
