// The SDK manager's language switch: the new dictionary is read first, and the language is taken, stored
// and handed to the localisation component only once it has loaded; a dictionary that does not load
// brings the previous language back.
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/ConstantNotification.h"
#include "game/sdk/SDKManager.h"
#include "runtime/appfw/localization/LoadDictionaryEvents.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {

SDKManager::~SDKManager() { StopListening(); }

std::string SDKManager::GetDictionaryAsset(LanguageType language, QKLoadType loadType) {
    const char* extension = loadType == QKLoadType::Text ? "xml" : loadType == QKLoadType::Json ? "json" : "bytes";
    return "Assets/GameMain/QKResources/Localization/" + std::string(LanguageTypeName(language)) +
           "/Dictionaries/Default." + extension;
}

void SDKManager::SetLanguage(LanguageType language) {
    if (!IsLanguageType(static_cast<int>(language))) language = LanguageType::English;
    if (language == mLanguageType) return;
    LoadLanguage(language);
}

void SDKManager::LoadLanguage(LanguageType language) {
    appfw::EventComponent* events = GameEntryBase::Event;
    appfw::LocalizationComponent* localization = GameEntryBase::Localization;
    if (!events || !localization) {
        engine::Log::Error("SDKManager.SetLanguage: no event or localisation component; the language stays.");
        return;
    }
    if (allow) {
        allow = false;
        m_ListeningTo = RegisteredRef(GameEntryBase::Event);
        m_SuccessToken = events->Subscribe(appfw::LoadDictionarySuccessEventArgs::EventId,
                                           [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                                               OnLoadDictionarySuccess(e);
                                           });
        m_FailureToken = events->Subscribe(appfw::LoadDictionaryFailureEventArgs::EventId,
                                           [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                                               OnLoadDictionaryFailure(e);
                                           });
    }
    m_PendingLanguage = language;
    localization->RemoveAllRawStrings();
    localization->ReadData(GetDictionaryAsset(language, QKLoadType::Json), this);
}

// Answers of other readers, and of a switch that a later one replaced, are not this switch's.
void SDKManager::OnLoadDictionarySuccess(const appfw::GameEventArgs& e) {
    const auto& success = static_cast<const appfw::LoadDictionarySuccessEventArgs&>(e);
    if (success.UserData != this ||
        success.DictionaryAssetName != GetDictionaryAsset(m_PendingLanguage, QKLoadType::Json)) {
        return;
    }
    QKDebug::LogI("Load dictionary '{0}' OK.", success.DictionaryAssetName);
    StopListening();
    // A restored previous language is the stored one already: only a real switch is written.
    if (m_PendingLanguage != mLanguageType) {
        mLanguageType = m_PendingLanguage;
        if (appfw::SettingComponent* settings = GameEntryBase::Setting) {
            settings->SetString(Constant::SettingKey::Language, LanguageTypeName(mLanguageType));
            settings->Save();
        }
    }
    // The localisation component names the language too, and the forms hear the framework's notice, so
    // that the marked texts of open forms change now and those of closed forms at their next open.
    if (appfw::LocalizationComponent* localization = GameEntryBase::Localization)
        localization->SetLanguage(FrameworkLanguage(mLanguageType));
    QKNotification::Push(this, Constant::Notification::EventId_Setting, Constant::Notification::RefreshLanguage);
    QKNotification::Push(this, QKConfigComponent::LanguageNotificationId, QKConfigComponent::LanguageNotificationKey);
}

void SDKManager::OnLoadDictionaryFailure(const appfw::GameEventArgs& e) {
    const auto& failure = static_cast<const appfw::LoadDictionaryFailureEventArgs&>(e);
    if (failure.UserData != this ||
        failure.DictionaryAssetName != GetDictionaryAsset(m_PendingLanguage, QKLoadType::Json)) {
        return;
    }
    ++num;
    engine::Log::Error("Can not load dictionary '" + failure.DictionaryAssetName + "' from '" +
                       failure.DictionaryAssetName + "' with error message '" + failure.ErrorMessage + "'.");
    StopListening();
    // The old texts were dropped for the new ones: read the language in use again. The setting is left
    // as it is, so a failed read never changes the player's choice.
    if (m_PendingLanguage != mLanguageType && num <= MaxDictionaryRetries) LoadLanguage(mLanguageType);
}

void SDKManager::StopListening() {
    if (appfw::EventComponent* events = m_ListeningTo.Get()) {
        events->Unsubscribe(appfw::LoadDictionarySuccessEventArgs::EventId, m_SuccessToken);
        events->Unsubscribe(appfw::LoadDictionaryFailureEventArgs::EventId, m_FailureToken);
    }
    m_ListeningTo.Reset();
    m_SuccessToken = 0;
    m_FailureToken = 0;
    allow = true;
}

}  // namespace qk::main
