// The settings pop-up's map page: one cell per offered map row, the selection and the preview.
#include "game/menus/SettingForm.h"

#include "framework/ui/UIUtils.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKMapItemInfo.h"
#include "game/progression/PlayerService.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {

// Fills the map page from the map table and carries a selection from the cell to the player
// service. BuildMapList gives each cell in use its row's table position, and RefreshMapSelect
// later turns that position back into a map id to store. The selection does not touch the preview
// itself; RefreshMap redraws it, also on a map change event.
void SettingForm::BuildMapList() {
    // With -1 no position counts as selected, so the first press after a build goes through even
    // on the current map.
    m_SelectIndex = -1;
    engine::Transform* parent = mapParent.Get();
    engine::Transform* cellTemplate = mapTemplate.Get();
    if (!parent || !cellTemplate) return;
    if (m_ItemList.empty()) {
        SettingMapItem* first = cellTemplate->gameObject().GetComponent<SettingMapItem>();
        if (!first) {
            engine::Log::Error("SettingForm: the map cell template has no SettingMapItem.");
            return;
        }
        // The template doubles as the first cell. Later builds find the list filled and reuse its
        // cells.
        m_ItemList.emplace_back(first);
    }
    const std::vector<const QKMapItemInfo*> rows = GameTables::Rows<QKMapItemInfo>();
    std::size_t cell = 0;
    for (std::size_t position = 0; position < rows.size(); ++position) {
        const QKMapItemInfo& row = *rows[position];
        // A row not offered uses up a position but no cell: if row 1 of rows 0 to 2 is skipped,
        // cells 0 and 1 carry positions 0 and 2.
        if (!row.AllowSelect()) continue;
        if (cell == m_ItemList.size()) {
            engine::GameObject& copy = engine::Instantiate(cellTemplate->gameObject(), parent);
            m_ItemList.emplace_back(copy.GetComponent<SettingMapItem>());
        }
        if (SettingMapItem* item = m_ItemList[cell].Get()) {
            // The cell may have been switched off by an earlier build with fewer offered rows.
            item->gameObject().SetActive(true);
            item->SetData(MapItemFormData(engine::Ref<SettingForm>(this), static_cast<int>(position), row.Id(), row.IconAsset()));
        }
        ++cell;
    }
    // Cells left over from a longer table show nothing.
    for (; cell < m_ItemList.size(); ++cell)
        if (SettingMapItem* item = m_ItemList[cell].Get()) item->gameObject().SetActive(false);
}

void SettingForm::OnMapNodeSelect(int position) {
    if (position != m_SelectIndex) RefreshMapSelect(position);
}

void SettingForm::RefreshMapSelect(int position) {
    const std::vector<const QKMapItemInfo*> rows = GameTables::Rows<QKMapItemInfo>();
    if (position < 0 || static_cast<std::size_t>(position) >= rows.size()) {
        engine::Log::Error("SettingForm: the map table has no row at position " + std::to_string(position) +
                           "; the map stays.");
        return;
    }
    // Reached after the range check, so a bad position leaves the index, the marks and the stored
    // map unchanged.
    m_SelectIndex = position;
    for (const engine::Ref<SettingMapItem>& cell : m_ItemList)
        if (SettingMapItem* item = cell.Get()) item->SetSelect(position);
    PlayerService::Instance().SetMapID(rows[static_cast<std::size_t>(position)]->Id());
}

void SettingForm::OnMapChange(appfw::EventSender, const appfw::GameEventArgs&) { RefreshMap(); }

void SettingForm::RefreshMap() {
    engine::Image* preview = MapBgPreview.Get();
    if (!preview) return;
    // The name comes from the player service, not from the event, so the service must hold the new
    // map before RefreshMap runs.
    UIUtils::ReplaceImageInAtlas(preview, PlayerService::Instance().GetMapName(), false);
    preview->SetEnabled(true);
}

}  // namespace qk::main
