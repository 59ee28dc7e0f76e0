// One body segment: a pooled scene object lent to a snake, drawn by its "Body/Icon" sprite, and every
// fourth one touchable through a circle trigger on a kinematic body.
#pragma once

#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/scene/Component.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace qk::main {

class BaseCharacterEntity;

// Main thread only. Lives under the segment pool's root for the whole run; its owner places it with
// InitSnakeBody and moves it from the owner's body arrays every frame. References to the owner and its
// parts are checked: a segment may outlive a hidden snake for the moment it takes to give it back.
class SnakeBodyEntity : public engine::Behaviour<SnakeBodyEntity> {
public:
    static constexpr float ContactRadius = 0.6f;  // local units of the segment's trigger

    engine::Ref<engine::Transform> previousBody;  // the head for the first segment, else the one before
    engine::Ref<BaseCharacterEntity> parent;
    engine::Ref<BaseCharacterEntity> other;  // the last snake whose head touched this segment
    engine::Ref<engine::GameObject> m_SnakeHead;
    engine::Ref<engine::SpriteRenderer> BodySprite;
    engine::Sprite mSprite;
    int bodyIndex = -1;
    engine::Ref<engine::CircleCollider2D> Collider2D;
    engine::Ref<engine::Rigidbody2D> rigid;
    int poolSlot = -1;  // its place among the pool's reserved segments (PoolComponent::Reserve); -1: none

    // Names it "Body_{owner id}_{index}", shows the sprite (none: keeps the picture it has), puts it on
    // the owner's tail with the tail's scale and the given rotation, applies the block and binds the
    // renderer to the owner's shared glow block (SnakeLooks::mBodyGlow) until Reset. The object
    // keeps its place among the pool root's children: drawing never reads that order, and moving a
    // child among a crowded battle's thousands of segments costs a search through all of them.
    void InitSnakeBody(engine::Transform& pBody, BaseCharacterEntity& owner, const engine::Sprite* sprite,
                       engine::Quaternion rotation, const engine::MaterialPropertyBlock& block, int index);
    // The sprite's texture goes into the block as "_MainTex" and the block onto the renderer. Its
    // values come before the owner's shared glow block: the body block carries none of the glow.
    void SetBlock(const engine::MaterialPropertyBlock& block);
    void SetSprite(const engine::Sprite& sprite);
    // Only every fourth segment can be touched: the trigger and body are added on first need, then
    // only switched.
    void SetTouchable(bool touchable);
    // For a segment made ahead of play: room for its property blocks, and the trigger and body added
    // and switched off, so that its first use in a battle allocates nothing.
    void PrepareStorage();
    // Back to the pool: forgets sprite and owner (whose body forgets it too) and the owner's glow block,
    // stops its sequences and deactivates the object.
    void Reset();
    // A segment freed while lent leaves its owner's body first.
    ~SnakeBodyEntity() override;

    // This frame's rotation (facing its predecessor) and walk-wave value, read from the owner's body
    // arrays; the identity and 0 once it has no owner.
    engine::Quaternion GetRunTimeRotation() const;
    float GetCurrentScaleStep() const;

    // A head (its collider bound as one) entering this segment's trigger: its snake dies and the owner is credited
    // (SnakeContacts::HeadIntoBody).
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;

private:
    // Takes this segment out of its owner's body, when it is still in it.
    void LeaveOwner();
    void FindParts();

    // The owner's block plus this segment's texture, built by SetBlock in storage kept for the next one.
    engine::MaterialPropertyBlock m_Block;
    // BodySprite's target: the "Body/Icon" renderer is part of this segment's own object, made and
    // freed with it, so it needs no lookup. Set by FindParts; a copy of the segment starts without it,
    // as it must not reach the original's renderer.
    struct OwnRenderer {
        engine::SpriteRenderer* renderer = nullptr;
        OwnRenderer() = default;
        OwnRenderer(const OwnRenderer&) {}
        OwnRenderer& operator=(const OwnRenderer&) { return *this; }
    };
    OwnRenderer m_Own;
};

}  // namespace qk::main
