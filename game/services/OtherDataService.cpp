// The unlock list: built once from the table, advanced as the player finishes battles, and the unlock
// pop-ups shown one after another by the unlock form.
#include "game/services/OtherDataService.h"

#include <algorithm>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKUnlockFormInfo.h"
#include "game/services/PlayerProgress.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

// Keeps one status per feature form, which moves from Locked to UnlockedPopUpWaiting to
// UnlockedShown, and saves the list when a status changes. InitUnlockData has to run first: until
// then GetBtnState reports every form as unlocked, and ChangeUnlockState and SaveUnlockData do
// nothing. A locked entry advances inside GetBtnState, so a feature unlocks when its state is
// asked for, not when a battle ends. That call also queues the form id which ShowForm later hands
// to the unlock form, while ChangeUnlockState marks the entry as shown independently of the queue.
appfw::SettingComponent* Settings(std::string_view operation) {
    if (!GameEntryBase::Setting) {
        engine::Log::Error("OtherDataService." + std::string(operation) +
                           ": no settings component; the unlock list is kept in memory only.");
    }
    return GameEntryBase::Setting;
}

std::vector<const QKUnlockFormInfo*> UnlockFormRows() {
    const appfw::DataTable<QKUnlockFormInfo>* table =
        GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<QKUnlockFormInfo>() : nullptr;
    if (!table) {
        engine::Log::Warning("OtherDataService: the unlock-form table is not loaded; no feature is locked.");
        return {};
    }
    return table->GetAllDataRows();
}

int FinishedBattles() { return PlayerProgress::Instance().FinishedBattles(); }

}  // namespace

// The default hooks read GameEntryBase::UI at each call, not here, so the service can be made
// before the UI component is registered.
OtherDataService::OtherDataService()
    : m_PopUpHooks{[](int uiFormId, std::any userData) {
                       return UIExtension::OpenUIForm(GameEntryBase::UI, static_cast<UIFormId>(uiFormId),
                                                      std::move(userData));
                   },
                   [] { UIManager::ContinuePopUp(); }} {}

void OtherDataService::InitUnlockData() {
    qk::main::UnlockData record;
    appfw::SettingComponent* settings = Settings("InitUnlockData");
    // A stored list that reads but has no entries counts as missing, because GetBtnState would
    // take an empty list to mean that everything is unlocked.
    if (settings && SavedRecordStore::Load(*settings, Constant::DataKey::UnlockFormData, record) == RecordLoad::Read &&
        !record.ItemList.empty()) {
        mUnlockData = std::move(record);
        return;
    }
    record.ItemList.clear();
    const int finished = FinishedBattles();
    for (const QKUnlockFormInfo* row : UnlockFormRows()) {
        // With 5 finished battles, a row of level 5 starts as shown and a row of level 6 as
        // locked, so a rebuilt list brings no pop-ups for features reached earlier.
        const int status = finished < row->UnlockLevel() ? UnlockItemData::Locked : UnlockItemData::UnlockedShown;
        record.ItemList.push_back(UnlockItemData{row->FormId(), row->UnlockLevel(), status});
    }
    // The sort is stable, so rows of equal level keep the table's order.
    std::stable_sort(record.ItemList.begin(), record.ItemList.end(),
                     [](const UnlockItemData& a, const UnlockItemData& b) { return a.Level < b.Level; });
    mUnlockData = std::move(record);
    SaveUnlockData();
}

bool OtherDataService::GetBtnState(int uiformId) {
    if (!mUnlockData || mUnlockData->ItemList.empty()) return true;
    const auto it = std::find_if(mUnlockData->ItemList.begin(), mUnlockData->ItemList.end(),
                                 [uiformId](const UnlockItemData& item) { return item.UIformId == uiformId; });
    if (it == mUnlockData->ItemList.end()) return true;
    if (it->Status == UnlockItemData::Locked) {
        // The level is taken from the table again, so a changed table overrides the saved level; a
        // form without a row keeps the saved one. For example, with 8 saved, 6 in the table and 6
        // battles finished, the entry unlocks in this call.
        for (const QKUnlockFormInfo* row : UnlockFormRows()) {
            if (row->FormId() == uiformId) {
                it->Level = row->UnlockLevel();
                break;
            }
        }
        if (FinishedBattles() >= it->Level) {
            it->Status = UnlockItemData::UnlockedPopUpWaiting;
            SaveUnlockData();
            AddUnlockForm(uiformId);
        }
    }
    // Both later statuses count as unlocked, so this needs Locked to stay the lowest value. An
    // entry advanced just above already answers true.
    return it->Status > UnlockItemData::Locked;
}

void OtherDataService::AddUnlockForm(int uiformId) {
    if (std::find(ShowFormList.begin(), ShowFormList.end(), uiformId) == ShowFormList.end()) {
        ShowFormList.push_back(uiformId);
    }
}

void OtherDataService::ChangeUnlockState(int uiformId) {
    if (!mUnlockData) return;
    for (UnlockItemData& item : mUnlockData->ItemList) {
        // Locked entries stay locked, and entries already shown cause no further save.
        if (item.UIformId == uiformId && item.Status == UnlockItemData::UnlockedPopUpWaiting) {
            item.Status = UnlockItemData::UnlockedShown;
            SaveUnlockData();
        }
    }
}

void OtherDataService::ShowForm() {
    if (!ShowFormList.empty()) {
        const int waiting = ShowFormList.front();
        // The test is whether a serial id came back, not its value, so an id of 0 still counts as
        // opened. The waiting form id travels as an int inside the std::any.
        if (m_PopUpHooks.OpenUIForm(static_cast<int>(UIFormId::UnlockForm), waiting)) {
            ShowFormList.erase(ShowFormList.begin());
            // The pop-up queue is not continued here, since the unlock form now takes its turn.
            return;
        }
        engine::Log::Warning("OtherDataService: the unlock form for form " + std::to_string(waiting) +
                             " did not open; its pop-up stays queued.");
    }
    m_PopUpHooks.ContinuePopUp();
}

void OtherDataService::SaveUnlockData() {
    if (!mUnlockData) return;
    if (appfw::SettingComponent* settings = Settings("SaveUnlockData")) {
        SavedRecordStore::Save(*settings, Constant::DataKey::UnlockFormData, *mUnlockData);
    }
}

}  // namespace qk::main
