// Placing, drawing, touching and resetting a body segment.
#include "game/battle/SnakeBodyEntity.h"

#include <string>

#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/ContactOwners.h"
#include "game/battle/SnakeContacts.h"
#include "game/battle/SnakeTail.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/physics/Rigidbody2D.h"
#include "runtime/engine/render/SpriteRenderer.h"

namespace qk::main {

// Ties a pooled segment to the snake it is lent to and cuts that tie again. InitSnakeBody sets
// owner, index, place and drawing; Reset or the destructor takes the segment out of the owner's
// body arrays. The sprite renderer must be found first, by Awake or by PrepareStorage on an
// inactive copy, since the drawing calls skip a null one. While lent, a head entering the trigger
// is passed to SnakeContacts, and rotation and wave value are read from the owner's arrays through
// bodyIndex.
void SnakeBodyEntity::Awake() { FindParts(); }

// Looked up on the object itself: a copy made from the template must not keep the template's parts.
void SnakeBodyEntity::FindParts() {
    const engine::Transform* icon = transform().Find("Body/Icon");
    m_Own.renderer = icon ? icon->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    BodySprite = m_Own.renderer;
    Collider2D = GetComponent<engine::CircleCollider2D>();
    rigid = GetComponent<engine::Rigidbody2D>();
}

void SnakeBodyEntity::InitSnakeBody(engine::Transform& pBody, BaseCharacterEntity& owner, const engine::Sprite* sprite,
                                    engine::Quaternion rotation, const engine::MaterialPropertyBlock& block, int index) {
    gameObject().SetName("Body_" + std::to_string(owner.EntityId()) + "_" + std::to_string(index));
    // Comes before SetBlock, which does nothing while mSprite is empty. Reset empties it, so with
    // a null sprite the block is applied only if SetSprite was called since.
    if (sprite) SetSprite(*sprite);
    engine::Transform& self = transform();
    previousBody = pBody;
    parent = owner;
    // Reset binds the collider to no owner, so a reused one is bound to the new snake here; a
    // segment without a collider is bound when SetTouchable adds one.
    if (engine::CircleCollider2D* circle = Collider2D.Get())
        ContactOwners::Bind<ContactKind::SnakeBody>(*circle, &owner);
    m_SnakeHead = owner.GetSnakeHead();
    if (SnakeTail* tail = owner.GetSnakeTail()) {
        self.SetPositionAndRotation(tail->transform().Position(), rotation);
        self.SetLocalScale(tail->transform().LocalScale());
    }
    bodyIndex = index;
    SetBlock(block);
    if (engine::SpriteRenderer* renderer = m_Own.renderer) renderer->SetSharedPropertyBlock(&owner.Looks().mBodyGlow);
}

void SnakeBodyEntity::SetBlock(const engine::MaterialPropertyBlock& block) {
    engine::SpriteRenderer* renderer = m_Own.renderer;
    if (!renderer || mSprite.IsEmpty()) return;
    m_Block = block;
    // Set after the copy, so that this segment's own picture replaces any main texture the given
    // block carries.
    m_Block.SetTexture(engine::ShaderProperty::kMainTex, mSprite.texture);
    renderer->SetPropertyBlock(m_Block);
}

void SnakeBodyEntity::SetSprite(const engine::Sprite& sprite) {
    mSprite = sprite;
    if (engine::SpriteRenderer* renderer = m_Own.renderer) renderer->SetSprite(sprite);
}

void SnakeBodyEntity::SetTouchable(bool touchable) {
    if (touchable && !Collider2D) {
        auto& circle = gameObject().AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(ContactRadius);
        ContactOwners::Bind<ContactKind::SnakeBody>(circle, parent.Get());
        Collider2D = circle;
    }
    if (touchable && !rigid) rigid = gameObject().AddComponent<engine::Rigidbody2D>();
    if (engine::CircleCollider2D* circle = Collider2D.Get()) circle->SetEnabled(touchable);
    if (engine::Rigidbody2D* body = rigid.Get()) body->SetSimulated(touchable);
}

void SnakeBodyEntity::PrepareStorage() {
    // A reserved copy stays inactive until it is lent, so Awake has not found its parts yet.
    if (!BodySprite.Get()) FindParts();
    // A body block holds its picture ("_MainTex"); room for a few values of each kind.
    constexpr int BlockEntries = 4;
    m_Block.Reserve(BlockEntries);
    if (engine::SpriteRenderer* renderer = BodySprite.Get()) renderer->ReservePropertyBlock(BlockEntries);
    // Only the call with true adds the parts; the one with false then leaves them switched off.
    SetTouchable(true);
    SetTouchable(false);
}

SnakeBodyEntity::~SnakeBodyEntity() { LeaveOwner(); }

void SnakeBodyEntity::LeaveOwner() {
    // Forget compares the pointer held at bodyIndex, so a stale index changes nothing: 7 in a body
    // cut to 5 segments is out of range. After Reset parent is empty and the destructor's call
    // does nothing.
    if (BaseCharacterEntity* owner = parent.Get()) owner->Segments().Forget(*this, bodyIndex);
}

void SnakeBodyEntity::Reset() {
    // Must run while parent and bodyIndex still tell which slot to empty; both are wiped below.
    LeaveOwner();
    mSprite = {};
    if (engine::SpriteRenderer* renderer = BodySprite.Get()) {
        renderer->ClearSprite();
        renderer->SetCullGroup(nullptr);
        renderer->SetSharedPropertyBlock(nullptr);
    }
    parent.Reset();
    if (engine::CircleCollider2D* circle = Collider2D.Get())
        ContactOwners::Bind<ContactKind::SnakeBody>(*circle, nullptr);
    other.Reset();
    previousBody.Reset();
    m_SnakeHead.Reset();
    bodyIndex = -1;
    StopAllSequences();
    gameObject().SetActive(false);
}

void SnakeBodyEntity::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!ContactOwners::Is<ContactKind::SnakeHead>(other)) return;
    BaseCharacterEntity* headOwner = ContactOwners::Find<ContactKind::SnakeHead>(other);
    // Noted even when no kill follows, as with an invincible snake.
    this->other = headOwner;
    BaseCharacterEntity* owner = parent.Get();
    if (owner && headOwner) SnakeContacts::HeadIntoBody(*owner, *headOwner);
}

namespace {

// The owner's body when this segment is still part of it.
const SnakeBodyChain* OwnerBody(const engine::Ref<BaseCharacterEntity>& parent, int bodyIndex) {
    const BaseCharacterEntity* owner = parent.Get();
    // The chain indexes its arrays unchecked, so the range is tested here: with 5 segments 0 to 4
    // pass, while 5, or the -1 left by Reset, gives null and the callers' defaults.
    return owner && bodyIndex >= 0 && bodyIndex < owner->Body().Count() ? &owner->Body() : nullptr;
}

}  // namespace

engine::Quaternion SnakeBodyEntity::GetRunTimeRotation() const {
    const SnakeBodyChain* body = OwnerBody(parent, bodyIndex);
    return body ? body->Rotation(bodyIndex) : engine::Quaternion::Identity();
}

float SnakeBodyEntity::GetCurrentScaleStep() const {
    const SnakeBodyChain* body = OwnerBody(parent, bodyIndex);
    return body ? body->CurrentStep(bodyIndex) : 0.0f;
}

}  // namespace qk::main
