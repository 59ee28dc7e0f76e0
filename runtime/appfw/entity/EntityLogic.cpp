// The entity logic's default life cycle: visibility follows show and hide, and attaching moves the
// object between the parent's transform and the entity group's object.
#include "runtime/appfw/entity/EntityLogic.h"

#include "runtime/engine/core/Log.h"

namespace appfw {

void EntityLogic::SetVisible(bool visible) {
    if (!m_Available) {
        engine::Log::Warning("Entity '" + gameObject().Name() + "' is not available.");
        return;
    }
    if (m_Visible == visible) return;
    m_Visible = visible;
    InternalSetVisible(visible);
}

void EntityLogic::OnShow(IReference* userData) {
    m_Available = true;
    m_Visible = true;
    InternalSetVisible(true);
}

void EntityLogic::OnHide(bool isShutdown, IReference* userData) {
    SetVisible(false);
    m_Available = false;
}

void EntityLogic::OnAttachTo(EntityLogic& parentEntity, engine::Transform& parentTransform, IReference* userData) {
    transform().SetParent(&parentTransform);
}

void EntityLogic::OnDetachFrom(EntityLogic& parentEntity, IReference* userData) {
    transform().SetParent(m_GroupTransform.Get());
}

void EntityLogic::InternalSetVisible(bool visible) { gameObject().SetActive(visible); }

}  // namespace appfw
