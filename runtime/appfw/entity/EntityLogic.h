// The base of every entity's logic: the component the entity component adds to a shown entity's
// object and drives through the entity life cycle (init once, show, attach, update, hide, recycle).
#pragma once

#include <string>

#include "runtime/appfw/reference/IReference.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Transform.h"

namespace appfw {

class EntityComponent;

// Concrete logics derive through engine::Behaviour<Self, EntityLogic> (or from a class that does).
// Main thread only. Every life-cycle call comes from the entity component; user data is what the show,
// hide, attach or detach was given (the show's payload lives until the hide, see ShowEntity).
class EntityLogic : public engine::Component {
public:
    // The asset the entity was shown from and its entity group; empty before the first show.
    const std::string& EntityAssetName() const { return m_EntityAssetName; }
    const std::string& EntityGroupName() const { return m_EntityGroupName; }
    // True from the show until the hide.
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Visible; }
    // Shows or hides the object while the entity is shown (a warning otherwise).
    void SetVisible(bool visible);

    // Once per logic object, before its first show; the show's user data.
    virtual void OnInit(IReference* userData) {}
    // Once per logic object that a reserve makes, while it is parked: room ahead for what its OnInit
    // and first show fill, so that a show in play allocates nothing.
    virtual void OnReserve() {}
    // Each time the entity is given back to its group's pool, right after OnHide.
    virtual void OnRecycle() {}
    // Makes the entity available and visible.
    virtual void OnShow(IReference* userData);
    // Makes it invisible and unavailable; isShutdown when the whole framework is shutting down.
    virtual void OnHide(bool isShutdown, IReference* userData);
    // On the parent, when `childEntity` has been attached under `parentTransform` (part of this entity).
    virtual void OnAttached(EntityLogic& childEntity, engine::Transform& parentTransform, IReference* userData) {}
    virtual void OnDetached(EntityLogic& childEntity, IReference* userData) {}
    // On the child: moves this entity's object under `parentTransform`.
    virtual void OnAttachTo(EntityLogic& parentEntity, engine::Transform& parentTransform, IReference* userData);
    // On the child: moves this entity's object back under its entity group's object.
    virtual void OnDetachFrom(EntityLogic& parentEntity, IReference* userData);
    // Every frame while shown, in the framework stage: scaled and real seconds of the frame just passed.
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
    // Whether OnUpdate has work this show: asked once, right after OnShow, of logics with an OnUpdate of
    // their own. One that answers false (or has none) is passed over by the frame's update without its
    // object being read: a battle shows thousands of idle pickups.
    virtual bool TakesUpdates() const { return true; }

protected:
    EntityLogic() = default;
    // A copy (Instantiate) is a new logic that the entity component knows nothing of.
    EntityLogic(const EntityLogic& other) : engine::Component(other) {}

    // Activates or deactivates the object; logics that show themselves otherwise override it.
    virtual void InternalSetVisible(bool visible);

private:
    friend class EntityComponent;

    int m_EntityId = 0;  // 0 while not shown
    std::string m_EntityAssetName;
    std::string m_EntityGroupName;
    engine::Ref<engine::Transform> m_GroupTransform;  // where a detached entity goes back to
    bool m_Initialised = false;
    bool m_Available = false;
    bool m_Visible = false;
};

}  // namespace appfw
