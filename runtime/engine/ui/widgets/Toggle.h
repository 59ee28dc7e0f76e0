// Toggle: a selectable that a click switches on and off, with a check graphic shown while on and an
// optional group that keeps it exclusive with its neighbours.
#pragma once

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/widgets/Selectable.h"
#include "runtime/engine/ui/widgets/ToggleGroup.h"

namespace engine {

class TemplateFields;

class Toggle final : public Behaviour<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    // A copy keeps its state, group and check graphic (remapped into the copied tree), no listeners.
    Toggle(const Toggle& other);

    // Template fields, listed in InteractionRegistration.cpp.
    void ReadFields(TemplateFields& fields);

    bool IsOn() const { return m_IsOn; }
    // Fires OnValueChanged when the value changed. In a group without "allow switch off", switching
    // the one toggle that is on off is refused; switching one on switches the group's others off.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Signal<bool>& OnValueChanged() { return m_OnValueChanged; }

    ToggleGroup* Group() const { return m_Group.Get(); }
    // Leaves the old group and joins the new one (nullptr: none); a toggle that is on switches the
    // new group's others off.
    void SetGroup(ToggleGroup* group);

    // Enabled while the toggle is on, disabled while it is off.
    Graphic* CheckGraphic() const { return m_CheckGraphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void ShowCheck() const;
    bool InLiveGroup() const;

    Ref<ToggleGroup> m_Group;
    Ref<Graphic> m_CheckGraphic;
    Signal<bool> m_OnValueChanged;
    bool m_IsOn = false;

public:
    // Template references: read by ReadFields, remapped on every copy.
    static constexpr ReferenceFieldList ReferenceFields{
        ReferenceField{"group", &Toggle::m_Group},
        ReferenceField{"graphic", &Toggle::m_CheckGraphic}};
};

}  // namespace engine
