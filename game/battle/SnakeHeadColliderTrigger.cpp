// Binding a head trigger to its snake, and the head-on contact.
#include "game/battle/SnakeHeadColliderTrigger.h"

#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/ContactOwners.h"
#include "game/battle/SnakeContacts.h"
#include "game/data/ProjectLayers.h"
#include "runtime/engine/physics/Collider2D.h"

namespace qk::main {
namespace {

// Stops at the first object that isn't on layer 0, without looking at what hangs below it: a
// default-layer grandchild under a child with its own layer stays on the default layer. Binding
// again at a later show ends at the root once that has left layer 0.
void MoveDefaultLayerBelow(engine::Transform& transform, int layer) {
    if (transform.gameObject().Layer() != 0) return;
    transform.gameObject().SetLayer(layer);
    for (int i = 0; i < transform.ChildCount(); ++i) MoveDefaultLayerBelow(transform.GetChild(i), layer);
}

}  // namespace

// Other is emptied because a pooled snake would otherwise begin its new life with the last contact
// of the old one.
void SnakeHeadColliderTrigger::SetOwner(BaseCharacterEntity& parent) {
    Parent = parent;
    Other.Reset();
    ContactOwners::Bind<ContactKind::SnakeHead>(gameObject(), &parent);
    MoveDefaultLayerBelow(transform(), ProjectLayers::SnakeHead);
}

BaseCharacterEntity* SnakeHeadColliderTrigger::GetOwner() const { return Parent.Get(); }

// Contacts that aren't heads leave Other as it was. A head whose snake can't be found empties
// Other and decides nothing, as the decision needs both snakes.
void SnakeHeadColliderTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!ContactOwners::Is<ContactKind::SnakeHead>(other)) return;
    BaseCharacterEntity* otherSnake = ContactOwners::Find<ContactKind::SnakeHead>(other);
    Other = otherSnake;
    BaseCharacterEntity* self = Parent.Get();
    if (self && otherSnake) SnakeContacts::HeadsMeet(*self, *otherSnake);
}

}  // namespace qk::main
