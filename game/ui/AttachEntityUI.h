// A game form that carries UI entities (entities of the framework's entity component shown inside it)
// and removes them all when it exits.
#pragma once

#include <vector>

#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class UIEntity;

// Registered as "AttachEntityUI"; forms with entities derive through engine::Behaviour<Self,
// AttachEntityUI>. Main thread only. The entities are held by checked reference.
class AttachEntityUI : public engine::Behaviour<AttachEntityUI, UGuiForm> {
public:
    // The attached entities in the order they were attached (entities gone meanwhile read as null).
    virtual std::vector<engine::Ref<UIEntity>>& AttachEntity() { return m_AttachEntity; }
    virtual void SetAttachEntity(std::vector<engine::Ref<UIEntity>> entities) { m_AttachEntity = std::move(entities); }
    // The form's own rect, under which the entities hang.
    virtual engine::RectTransform* rectTransform() const;
    virtual void SetRectTransform(engine::RectTransform* rect);

    void OnInit(const std::any& userData) override;
    // Despawns every attached entity, the last first, then empties the list.
    virtual void ClearAttachEntity();
    // ClearAttachEntity, then Close(true).
    virtual void Exit();

private:
    std::vector<engine::Ref<UIEntity>> m_AttachEntity;
    engine::Ref<engine::RectTransform> m_RectTransform;
};

}  // namespace qk::main
