// One straight wall of the square arena: a snake whose head touches it dies, invincible or not. The
// battle service keeps the four walls in its Border slots, which the AI's wall avoidance reads.
#pragma once

#include "framework/core/Entity.h"
#include "runtime/engine/scene/Ref.h"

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
    // A snake's head ("SnakeHead" tag) dies at the wall.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    const BorderEntityData* m_BorderEntityData = nullptr;  // owned by the entity component, show to hide
    engine::Ref<engine::SpriteRenderer> srBorder;
    engine::Ref<engine::SpriteRenderer> srMask;
    engine::Ref<engine::BoxCollider2D> boxCollider;
};

}  // namespace qk::main
