// The map cell's look and its press.
#include "game/menus/SettingMapItem.h"

#include "framework/ui/UIUtils.h"
#include "game/menus/SettingForm.h"
#include "game/progression/PlayerService.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Draws one map cell from the data the form hands it and passes a press back to the form. SetData
// keeps a copy of that data, which the later mark updates and the press rely on.
bool HolidayPackTaken() { return PlayerService::Instance().userData.christmasGift; }

}  // namespace

void SettingMapItem::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

void SettingMapItem::Awake() { m_Subscriptions.OnClick(mBgBtn.Get(), [this] { OnBgBtnClick(); }); }

void SettingMapItem::SetData(const std::any& data) {
    const auto* given = std::any_cast<MapItemFormData>(&data);
    if (!given) {
        m_CacheData.reset();
        return;
    }
    m_CacheData = *given;
    UIUtils::ReplaceImageInAtlas(Icon.Get(), given->Icon, true);
    // Compares map ids and so calls the bool overload; the int overload expects a table position
    // instead.
    SetSelect(given->MapID == PlayerService::Instance().userData.mMapID);
    FormParts::SetShown(mRedTran, given->MapID == HolidayMapId && !HolidayPackTaken());
}

void SettingMapItem::SetSelect(int index) {
    SetSelect(m_CacheData && m_CacheData->Index == index);
    // Can hide the marker but not bring it back; SetData decides when it shows.
    if (HolidayPackTaken()) FormParts::SetShown(mRedTran, false);
}

void SettingMapItem::SetSelect(bool select) { FormParts::SetShown(SelectGO, select); }

void SettingMapItem::OnBgBtnClick() {
    if (!m_CacheData) return;
    SettingForm* form = m_CacheData->SettingForm.Get();
    // The form calls SetSelect on its cells in turn, which moves the mark.
    if (form && m_CacheData->Index != form->SelectIndex()) form->RefreshMapSelect(m_CacheData->Index);
}

}  // namespace qk::main
