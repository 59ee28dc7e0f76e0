// The preload: the 41 data tables and the dictionary of the current language, read asynchronously;
// the main procedure follows once every one has loaded. A dictionary that fails falls back to English;
// a table (or the English dictionary) that fails stops here with the start-up dialog, retry or quit.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/startup/ProcedureBase.h"
#include "runtime/appfw/event/EventComponent.h"

namespace qk::main {

// Main thread only. Acts only on the load reports of its own loads (its address is their user data).
class ProcedurePreload final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

    // The setting the language is saved under (rewritten when the dictionary falls back to English).
    static constexpr std::string_view LanguageSettingKey = "Setting.Language";

protected:
    void OnEnter() override;
    // Waits while a load is pending; with failures, shows the dialog once; else on to the main procedure.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

private:
    void PreloadResources();
    void LoadDataTable(std::string_view dataTableName);
    void LoadDictionary();
    static void ReadAhead(const std::string& assetName);
    void Subscribe(int eventId, void (ProcedurePreload::*handler)(const appfw::GameEventArgs&));

    void OnLoadDataTableSuccess(const appfw::GameEventArgs& e);
    void OnLoadDataTableFailure(const appfw::GameEventArgs& e);
    void OnLoadDictionarySuccess(const appfw::GameEventArgs& e);
    void OnLoadDictionaryFailure(const appfw::GameEventArgs& e);

    void ShowFailureDialog();
    void RetryFailedLoads();

    std::map<std::string, bool> m_LoadedFlag;          // asset name -> loaded
    std::map<std::string, std::string> m_TableNames;   // table asset name -> table name
    std::string m_DictionaryAsset;                     // the dictionary being read
    std::vector<std::string> m_FailedAssets;           // in failure order; waiting for the dialog's answer
    bool m_DialogShown = false;
    appfw::EventComponent* m_Events = nullptr;
    std::vector<std::pair<int, appfw::EventToken>> m_Subscriptions;
};

}  // namespace qk::main
