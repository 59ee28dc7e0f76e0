// One straight wall of the square arena: a snake whose head touches it dies, invincible or not. The
// battle service keeps the four walls in its Border slots, which the AI's wall avoidance reads. On a
// safe-area reduction the wall moves onto the new area's side and takes its length over
// SafeAreaReduceTime seconds.
#pragma once

#include "framework/core/Entity.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/tween/Tween.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace qk::main {

class BorderEntityData;

// Shown four times per battle outside survival from the template of entity row 4001: the wall picture and
// its box trigger on the root, the child "Mask" drawn along it. The picture's local y axis is the wall's
// length. Main thread only.
class BorderEntity : public engine::Behaviour<BorderEntity, qk::Entity> {
public:
    static constexpr float offset = 2.04f;  // the mask is this much longer than the wall, mask sprite units

    // The wall's Border slot: 0 top, 1 bottom, 2 right, 3 left; -1 while shown without wall data.
    int GetIndex() const;
    // Length of the wall in tiles.
    float MapCount = 0.0f;

    void OnInit(EntityUserData userData) override;
    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // A snake's head (its collider bound as one) dies at the wall.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    bool IsResizing() const { return needChange; }

private:
    void OnSafeAreaReduce(engine::Vector3 center);
    // The sprite sizes between the resize's start (t 0) and end (t 1); the collider follows the wall.
    void ApplySizes(float t);
    void Unsubscribe();

    const BorderEntityData* m_BorderEntityData = nullptr;  // owned by the entity component, show to hide
    engine::Ref<engine::SpriteRenderer> srBorder;
    engine::Ref<engine::SpriteRenderer> srMask;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    // Sprite sizes (sprite units) at the start and end of the running resize.
    engine::Vector2 lastBorderSize, targetBorderSize, lastMaskSize, targetMaskSize;
    float targetTime = 0.0f;  // game time the running resize ends, s
    bool needChange = false;
    tween::Tween DOMoveTweener;
    appfw::EventComponent* mEvents = nullptr;  // the component subscribed to, from show to hide
    appfw::EventToken mReduceToken = 0;
};

}  // namespace qk::main
