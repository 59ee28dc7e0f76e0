// Launch: the built-in data and the saved language, then on to the splash.
#include "game/startup/ProcedureLaunch.h"

#include "framework/core/QKDebug.h"
#include "game/data/SoundExtension.h"
#include "game/sdk/SDKManager.h"
#include "game/startup/BuiltinDataComponent.h"
#include "game/startup/GameEntry.h"
#include "game/startup/LaunchLanguage.h"
#include "game/startup/ProcedureSplash.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {

// Runs all the launch steps in one call on entry and leaves at the first update, so nothing here
// waits for a load. The chosen language is left in SDKManager, where the preload later reads it to
// pick the dictionary. The built-in data, sound and setting components may each be missing, and
// the steps that need them are then skipped.
void ProcedureLaunch::OnEnter() {
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData.Get()) builtin->InitBuildInfo();
    InitLanguageSettings();
    InitCurrentVariant();
    InitQualitySettings();
    InitSoundSettings();
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData.Get()) builtin->InitDefaultDictionary();
}

void ProcedureLaunch::OnUpdate(float, float) { ChangeProcedure<ProcedureSplash>(); }

// No resource variants are shipped; the step only reports.
void ProcedureLaunch::InitCurrentVariant() { QKDebug::Log("Init current variant complete.", "3CE310"); }

void ProcedureLaunch::InitQualitySettings() { QKDebug::Log("Init quality settings complete.", "3CE310"); }

void ProcedureLaunch::InitSoundSettings() {
    // Needs both components; without either, the sound groups keep the values they have.
    if (GameEntryBase::Sound && GameEntryBase::Setting)
        SoundExtension::RestoreSavedGroupSettings(*GameEntryBase::Sound, *GameEntryBase::Setting);
    QKDebug::Log("Init sound settings complete.", "3CE310");
}

void ProcedureLaunch::InitLanguageSettings() {
    appfw::SettingComponent* setting = GameEntryBase::Setting;
    // A missing component and a missing key both give an empty text, which resolves to English
    // with WriteEnglish set, so a first start saves its language.
    const std::string saved =
        setting && setting->HasSetting(LanguageSettingKey) ? setting->GetString(LanguageSettingKey) : std::string();
    const LaunchLanguageChoice choice = ResolveLaunchLanguage(saved);
    // Without a setting component the choice holds for this run alone. WriteEnglish and Error do
    // not come together, so a text reported below is not overwritten here.
    if (choice.WriteEnglish && setting) {
        setting->SetString(LanguageSettingKey, LanguageTypeName(LanguageType::English));
        setting->Save();
    }
    if (!choice.Error.empty()) engine::Log::Error("language error =" + choice.Error);
    SDKManager::Instance().mLanguageType = choice.Language;
    QKDebug::Info("Init language settings complete, current language is '{0}'.", LanguageTypeName(choice.Language));
}

}  // namespace qk::main
