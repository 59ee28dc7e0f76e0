// Preload: starting the loads, their reports, the English fallback of the dictionary and the retry
// or quit of what failed.
#include "game/startup/ProcedurePreload.h"

#include <algorithm>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "game/data/DataTableExtension.h"
#include "game/data/QKDataTableNameList.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/sdk/SDKManager.h"
#include "game/startup/BuiltinDataComponent.h"
#include "game/startup/GameEntry.h"
#include "game/startup/ProcedureMain.h"
#include "game/startup/StartupDialog.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/datatable/LoadDataTableEvents.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/localization/LoadDictionaryEvents.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/appfw/text/TextFormat.h"
#include "runtime/engine/assets/TextAsset.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {

// Requests the listed data tables and one dictionary on entry, gathers the results from events and
// polls them in OnUpdate. m_LoadedFlag has an entry for each requested asset and m_FailedAssets
// lists those that failed; once each asset is in one state or the other, the game goes on to
// ProcedureMain or a dialog offers to retry or quit. m_TableNames leads from an asset back to its
// table, and an asset missing there is the dictionary. The handlers are subscribed before the
// loads start, so that no report is missed.
void ProcedurePreload::OnEnter() {
    m_Events = GameEntryBase::Event;
    if (m_Events) {
        Subscribe(appfw::LoadDataTableSuccessEventArgs::EventId, &ProcedurePreload::OnLoadDataTableSuccess);
        Subscribe(appfw::LoadDataTableFailureEventArgs::EventId, &ProcedurePreload::OnLoadDataTableFailure);
        Subscribe(appfw::LoadDictionarySuccessEventArgs::EventId, &ProcedurePreload::OnLoadDictionarySuccess);
        Subscribe(appfw::LoadDictionaryFailureEventArgs::EventId, &ProcedurePreload::OnLoadDictionaryFailure);
    }
    // Emptied before PreloadResources fills them, so that a second entry does not count results of
    // the first.
    m_LoadedFlag.clear();
    m_TableNames.clear();
    m_FailedAssets.clear();
    m_DialogShown = false;
    if (m_Events) m_Events->Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::LoadResource));
    PreloadResources();
    if (GameEntryBase::Setting) GameEntryBase::Setting->Save();
}

// Binds a member function to an event. The id is kept beside the token because Unsubscribe needs
// both. m_Events must not be null here, which OnEnter checks before calling.
void ProcedurePreload::Subscribe(int eventId, void (ProcedurePreload::*handler)(const appfw::GameEventArgs&)) {
    const appfw::EventToken token = m_Events->Subscribe(eventId, [this, handler](appfw::EventSender, const auto& e) {
        (this->*handler)(e);
    });
    m_Subscriptions.emplace_back(eventId, token);
}

void ProcedurePreload::OnLeave(bool isShutdown) {
    // The dialog's answer calls back into this procedure, so the dialog is closed before the
    // procedure is left.
    StartupDialog::Dismiss();
    if (m_Events)
        for (const auto& [eventId, token] : m_Subscriptions) m_Events->Unsubscribe(eventId, token);
    m_Subscriptions.clear();
    m_Events = nullptr;
}

void ProcedurePreload::PreloadResources() {
    QKDebug::Log("PreLoadResourcesStar", "FFCC00");
    // All requests are entered in m_LoadedFlag within this one call, so OnUpdate does not meet a
    // half-filled list and move on too early.
    for (const std::string_view name : QKDataTableNameList::DataTableNames) LoadDataTable(name);
    LoadDictionary();
    QKDebug::Log("PreLoadResourcesEnd", "FFCC00");
}

void ProcedurePreload::LoadDataTable(std::string_view dataTableName) {
    appfw::DataTableComponent* tables = GameEntryBase::DataTable;
    // Without the configuration component the tables are taken in their Bytes form.
    const QKLoadType loadType = GameEntryBase::QKConfig ? GameEntryBase::QKConfig->GetLoadType() : QKLoadType::Bytes;
    std::string assetName = AssetUtility::GetDataTableAsset(dataTableName, loadType);
    // Set to false before the load starts; done afterwards, it could wipe out a success that was
    // reported at once.
    m_LoadedFlag[assetName] = false;
    m_TableNames[assetName] = std::string(dataTableName);
    if (!tables) {
        QKDebug::Error("Preload: no data-table component is registered; '" + assetName + "' is not loaded.");
        // Counted as a failure, so that OnUpdate ends in the dialog and does not wait for a report
        // that can not come.
        m_FailedAssets.push_back(std::move(assetName));
        return;
    }
    ReadAhead(assetName);
    // The procedure's address travels along as user data. The handlers compare it and so pass over
    // loads that somebody else asked for.
    DataTableExtension::LoadDataTable(*tables, dataTableName, std::move(assetName), this);
}

void ProcedurePreload::LoadDictionary() {
    // Read from the current language at each call, so the English fallback only has to change
    // mLanguageType and call this again.
    m_DictionaryAsset = SDKManager::GetDictionaryAsset(SDKManager::Instance().mLanguageType, QKLoadType::Json);
    m_LoadedFlag[m_DictionaryAsset] = false;
    QKDebug::Log(m_DictionaryAsset, "FFCC00");
    if (!GameEntryBase::Localization) {
        QKDebug::Error("Preload: no localisation component is registered; '" + m_DictionaryAsset + "' is not loaded.");
        m_FailedAssets.push_back(m_DictionaryAsset);
        return;
    }
    ReadAhead(m_DictionaryAsset);
    GameEntryBase::Localization->ReadData(m_DictionaryAsset, this);
}

// Read at once (the tables and the dictionary are some hundred kilobytes, a few milliseconds): the
// asset system keeps what it has read, so the framework's read that follows is answered from memory on
// the next frame. How many frames the preload takes then never depends on the asset worker's pace, so
// headless and fixed-step runs reach the main procedure on the same frame every time. A file that can
// not be read is reported by the framework's read.
void ProcedurePreload::ReadAhead(const std::string& assetName) {
    if (GameEntryBase::Resource) GameEntryBase::Resource->Assets().LoadNow<engine::TextAsset>(assetName);
}

void ProcedurePreload::OnLoadDataTableSuccess(const appfw::GameEventArgs& e) {
    const auto* success = appfw::EventArgsAs<appfw::LoadDataTableSuccessEventArgs>(e, "ProcedurePreload");
    // The reported name has to match the one LoadDataTable entered. Under another name a new entry
    // would appear, while the old one stayed false and held up the preload.
    if (success && success->UserData == this) m_LoadedFlag[success->DataTableAssetName] = true;
}

void ProcedurePreload::OnLoadDataTableFailure(const appfw::GameEventArgs& e) {
    const auto* failure = appfw::EventArgsAs<appfw::LoadDataTableFailureEventArgs>(e, "ProcedurePreload");
    if (!failure || failure->UserData != this) return;
    engine::Log::Error(appfw::Format("Can not load data table '{0}' from '{1}' with error message '{2}'.",
                                     failure->DataTableAssetName, failure->DataTableAssetName, failure->ErrorMessage));
    // The loaded flag stays false; being in this list is what marks the asset as finished for
    // OnUpdate.
    m_FailedAssets.push_back(failure->DataTableAssetName);
}

void ProcedurePreload::OnLoadDictionarySuccess(const appfw::GameEventArgs& e) {
    const auto* success = appfw::EventArgsAs<appfw::LoadDictionarySuccessEventArgs>(e, "ProcedurePreload");
    if (!success || success->UserData != this) return;
    m_LoadedFlag[success->DictionaryAssetName] = true;
    // The forms' marked texts follow the localisation component's language.
    if (appfw::LocalizationComponent* localization = GameEntryBase::Localization)
        localization->SetLanguage(FrameworkLanguage(SDKManager::Instance().mLanguageType));
    engine::Log::Info(appfw::Format("Load dictionary '{0}' OK.", success->DictionaryAssetName));
}

// A language whose dictionary can not be read falls back to English, saved as the player's language,
// so that the next start does not meet the same failure.
void ProcedurePreload::OnLoadDictionaryFailure(const appfw::GameEventArgs& e) {
    const auto* failure = appfw::EventArgsAs<appfw::LoadDictionaryFailureEventArgs>(e, "ProcedurePreload");
    if (!failure || failure->UserData != this) return;
    engine::Log::Error(appfw::Format("Can not load dictionary '{0}' from '{1}' with error message '{2}'.",
                                     failure->DictionaryAssetName, failure->DictionaryAssetName, failure->ErrorMessage));
    SDKManager& sdk = SDKManager::Instance();
    // English has nothing further to fall back to, so its failure goes to the dialog like that of
    // a table.
    if (sdk.mLanguageType == LanguageType::English) {
        m_FailedAssets.push_back(failure->DictionaryAssetName);
        return;
    }
    engine::Log::Warning("The dictionary of " + std::string(LanguageTypeName(sdk.mLanguageType)) +
                         " can not be loaded; the game falls back to English.");
    // The entry has to go: still false and not listed as failed, it would keep OnUpdate waiting
    // for good.
    m_LoadedFlag.erase(failure->DictionaryAssetName);
    sdk.mLanguageType = LanguageType::English;
    if (appfw::SettingComponent* setting = GameEntryBase::Setting) {
        setting->SetString(LanguageSettingKey, LanguageTypeName(LanguageType::English));
        setting->Save();
    }
    // A dictionary that failed half-way has left texts behind; the English one starts afresh, with the
    // built-in texts the start-up dialog needs.
    if (GameEntryBase::Localization) GameEntryBase::Localization->RemoveAllRawStrings();
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData.Get()) builtin->InitDefaultDictionary();
    // Asks for the English dictionary, as the language was changed above. Should that fail too,
    // the handler ends in its English branch, so the fallback does not repeat itself.
    LoadDictionary();
}

void ProcedurePreload::OnUpdate(float, float) {
    for (const auto& [assetName, loaded] : m_LoadedFlag) {
        const bool failed = std::find(m_FailedAssets.begin(), m_FailedAssets.end(), assetName) != m_FailedAssets.end();
        // One pending asset holds back both outcomes. With one asset loaded, one failed and one
        // pending nothing happens yet; once the third has reported, a single dialog names all the
        // failures.
        if (!loaded && !failed) return;
    }
    if (!m_FailedAssets.empty()) {
        // OnUpdate comes back here while the player decides, and the flag keeps it from opening
        // another dialog each time.
        if (!m_DialogShown) ShowFailureDialog();
        return;
    }
    QKDebug::Log("资源加载完成", "FFCC00");
    QKDebug::Log("进入非热更流程", "FFCC00");
    ChangeProcedure<ProcedureMain>();
}

void ProcedurePreload::ShowFailureDialog() {
    m_DialogShown = true;
    std::string names;
    for (const std::string& assetName : m_FailedAssets) {
        auto table = m_TableNames.find(assetName);
        if (!names.empty()) names += ", ";
        // A table is shown by its short name, while the dictionary, which has no entry in
        // m_TableNames, is shown by its asset name.
        names += table != m_TableNames.end() ? table->second : assetName;
    }
    StartupDialog::ShowConfirm(StartupDialog::Text("Startup.LoadFailed.Message", "Can not load the game data: {0}.", names),
                               StartupDialog::Text("Startup.LoadFailed.Retry", "Retry"),
                               StartupDialog::Text("Startup.LoadFailed.Quit", "Quit"),
                               [this](bool retry) {
                                   if (retry) {
                                       RetryFailedLoads();
                                   } else {
                                       GameEntryBase::Shutdown(ShutdownType::Quit);
                                   }
                               });
}

void ProcedurePreload::RetryFailedLoads() {
    // The list is taken out first because the loads below may add to m_FailedAssets at once, which
    // would disturb a loop over it. The clear that follows gives the moved-from vector a known
    // empty state.
    const std::vector<std::string> failed = std::move(m_FailedAssets);
    m_FailedAssets.clear();
    // Lets the dialog open again should the retry fail as well.
    m_DialogShown = false;
    for (const std::string& assetName : failed) {
        // The asset system keeps what it read: the file may have been put right since.
        if (GameEntryBase::Resource) GameEntryBase::Resource->UnloadAsset(assetName);
        auto table = m_TableNames.find(assetName);
        // No table name means the dictionary. Assets that loaded the first time are not in the
        // list and keep their flag.
        if (table == m_TableNames.end()) {
            LoadDictionary();
            continue;
        }
        // A copy is needed: LoadDataTable takes a view of the name and assigns to this same map
        // entry, so a view of the entry's own string could be left dangling.
        const std::string tableName = table->second;
        // The new load uses the same table name, so whatever the failed one left under it is
        // removed first.
        if (GameEntryBase::DataTable)
            GameEntryBase::DataTable->DestroyDataTable(std::string(DataTableExtension::DataRowClassPrefixName) + tableName);
        // Sets the asset's flag to false again, so OnUpdate waits for the new report.
        LoadDataTable(tableName);
    }
}

}  // namespace qk::main
