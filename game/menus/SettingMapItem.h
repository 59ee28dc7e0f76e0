// One map cell of the settings screen's map page: the map's icon, its selection mark and the marker of
// the holiday map whose pack has not been taken; a press selects the map.
#pragma once

#include <any>
#include <optional>

#include "game/data/records/GoodsData.h"
#include "game/ui/FormSubscriptions.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/ReferenceFieldList.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace qk::main {

// A component on the cell's root; its parts are set in the template. Main thread only.
class SettingMapItem : public engine::Behaviour<SettingMapItem> {
public:
    static constexpr int HolidayMapId = 9;  // the map that comes with the holiday pack

    // A MapItemFormData (anything else counts as none): the icon, the mark of the current map and
    // the holiday marker.
    void SetData(const std::any& data);
    // The mark shows on the cell at table position `index`; the holiday marker goes once the pack is taken.
    void SetSelect(int index);
    void SetSelect(bool select);
    // The row's table position; -1 without data.
    int GetIndex() const { return m_CacheData ? m_CacheData->Index : -1; }
    int MapID() const { return m_CacheData ? m_CacheData->MapID : 0; }
    // Selects this cell's map unless the form has it selected already in this opening.
    void OnBgBtnClick();

    void ReadFields(engine::TemplateFields& fields);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::GameObject> SelectGO;
    engine::Ref<engine::GameObject> mRedTran;
    engine::Ref<engine::Button> mBgBtn;
    std::optional<MapItemFormData> m_CacheData;
    FormSubscriptions m_Subscriptions;

public:
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"Icon", &SettingMapItem::Icon}, engine::ReferenceField{"SelectGO", &SettingMapItem::SelectGO},
        engine::ReferenceField{"mRedTran", &SettingMapItem::mRedTran}, engine::ReferenceField{"BgBtn", &SettingMapItem::mBgBtn}};
};

}  // namespace qk::main
