// One buff icon of the battle HUD (form 105): the pickup's picture over a clock image that empties as
// the pickup's effect runs out; an empty clock hides the icon, a full one shows it again.
#pragma once

#include <optional>

#include "runtime/appfw/ui/UIFormLogic.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/ReferenceFieldList.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace qk::main {

// The opening data of an icon: the pickup and where the icon goes (the HUD's "BuffIcons").
struct BuffIconData {
    int m_PropId = 0;
    engine::Ref<engine::Transform> parent;

    BuffIconData(int propId, engine::Transform* parentTransform) : m_PropId(propId), parent(parentTransform) {}
};

// Opened by the HUD once per pickup kind, many at a time. Main thread only.
class BuffIconItem : public engine::Behaviour<BuffIconItem, appfw::UIFormLogic> {
public:
    engine::Ref<engine::Image> m_BuffIconBG;  // the clock: fill 1 = the whole time left
    engine::Ref<engine::Image> m_BuffIcon;    // the pickup's picture
    std::optional<BuffIconData> buffIconData;

    // Full clock; then, with BuffIconData, the icon moves under its parent and shows the pickup row's Icon.
    void OnOpen(const std::any& userData) override;
    // Back under the UI group's object, so that the HUD's release never takes a pooled icon with it.
    void OnClose(bool isShutdown, const std::any& userData) override;
    // An empty clock hides the icon; a clock filled again shows it.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The clock's fill, clamped to 0..1; nothing without the clock image.
    void SetFill(float fill);

    // "m_BuffIconBG", "m_BuffIcon".
    void ReadFields(engine::TemplateFields& fields);

private:
    engine::Ref<engine::Transform> m_GroupParent;  // where the UI component placed the icon

public:
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"m_BuffIconBG", &BuffIconItem::m_BuffIconBG},
        engine::ReferenceField{"m_BuffIcon", &BuffIconItem::m_BuffIcon}};
};

}  // namespace qk::main
