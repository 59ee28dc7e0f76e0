// The red dot of a button: a layout component that shows its dot while the badge store holds a positive
// count for its badge id, kept up to date by the badge notices (8001).
#pragma once

#include "framework/core/QKEventArgs.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class GameObject;
}

namespace qk::main {

// Registered as "RedDotForm"; fields "mId" (the badge id) and "mRedTran" (the dot's path). Main thread
// only. Listens while enabled, so a badge changed meanwhile is read at the next enable. Without a
// positive id, or before the badge store exists, the dot keeps its laid-out visibility.
class RedDotForm : public engine::Behaviour<RedDotForm> {
public:
    int mId = 0;

    void ReadFields(engine::TemplateFields& fields);
    void RefreshRedDotNum();
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);

    engine::GameObject* RedDot() const { return mRedTran.Get(); }
    void SetRedDot(engine::GameObject* dot) { mRedTran = dot; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::GameObject> mRedTran;

public:
    static constexpr engine::ReferenceFieldList ReferenceFields{engine::ReferenceField{"mRedTran", &RedDotForm::mRedTran}};
};

}  // namespace qk::main
