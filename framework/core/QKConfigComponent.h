// The in-house configuration component: what the start-up scene sets (server addresses by key, typed
// custom and ad-layout values, load type, channel, versions, game id, debug switches), and the switch
// of the localisation dictionary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/AssetUtility.h"
#include "framework/core/QKGroup.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"

namespace qk {

// Reached as GameEntryBase::QKConfig. Main thread only. The values are set on the scene object and
// fixed for the run; nothing in the game writes them.
class QKConfigComponent : public engine::Behaviour<QKConfigComponent> {
public:
    // The notice pushed when a dictionary that this component asked for has loaded.
    static constexpr int LanguageNotificationId = 90000;
    static constexpr std::string_view LanguageNotificationKey = "Language";

    std::string ChannelName = "default";                 // returned as the channel by the simulated platform
    QKLoadType LoadType = QKLoadType::OnlyTextInEditor;  // how data tables and configuration files load
    int DataVersion = 1;                                 // version new and migrated player records get
    int CodeVersion = 1;                                 // stored under the setting "CodeVersion"
    std::string VersionName = "1.0.0";                   // split at "." by the version check
    int GameId = 1;                                      // sent with every server request
    bool IsDebugTestUrl = false;                         // true: every server address from the test keys
    bool IsDebugDeviceID = false;
    std::string DebugDeviceUniqueID = "DebugDeviceUniqueID";
    bool IsDebugOpenId = false;
    std::string DebugOpenId = "123456";  // OpenIdUniqueIdentifier

    // Server base addresses: "OnlineUrl", "TestUrl", "CommonUrl", "CommoTestUrl".
    const QKStringDictionary& NetConfigs() const { return netConfigs; }
    void SetNetConfigs(QKStringDictionary value) { netConfigs = std::move(value); }
    const QKStringDictionary& AbTestDic() const { return mAbTestDic; }
    void SetAbTestDic(QKStringDictionary value) { mAbTestDic = std::move(value); }
    const QKStringDictionary& QrConfigs() const { return mQrConfigs; }
    void SetQrConfigs(QKStringDictionary value) { mQrConfigs = std::move(value); }
    const QKGroupDictionary& CustomDic() const { return mCustomDic; }
    void SetCustomDic(QKGroupDictionary value) { mCustomDic = std::move(value); }
    const QKGroupDictionary& AdConfigDic() const { return mAdConfigDic; }
    void SetAdConfigDic(QKGroupDictionary value) { mAdConfigDic = std::move(value); }
    const QKStringDictionary& TestDeviceIds() const { return mTestDeviceIds; }
    void SetTestDeviceIds(QKStringDictionary value) { mTestDeviceIds = std::move(value); }

    // Typed reads of the custom values. A missing key answers the type's default: false, "", none,
    // 0, 0.0, the zero vector, an empty sprite, no font. Bool, text and object are optional by
    // design; a missing number, vector, sprite or font is a scene mistake and is logged as an error.
    bool CustomBool(std::string_view key) const;
    std::string CustomStr(std::string_view key) const;
    engine::GameObject* CustomObject(std::string_view key) const;
    int CustomInt(std::string_view key) const;
    float CustomFloat(std::string_view key) const;
    engine::Vector3 CustomVec3(std::string_view key) const;
    engine::Sprite CustomSprite(std::string_view key) const;
    std::string CustomFont(std::string_view key) const;
    // The same over the ad-layout values.
    bool AdConfigBool(std::string_view key) const;
    std::string AdConfigStr(std::string_view key) const;
    engine::GameObject* AdConfigObject(std::string_view key) const;
    int AdConfigInt(std::string_view key) const;
    float AdConfigFloat(std::string_view key) const;
    engine::Vector3 AdConfigVec3(std::string_view key) const;
    engine::Sprite AdConfigSprite(std::string_view key) const;
    std::string AdConfigFont(std::string_view key) const;

    // False without a registered configuration or platform component; true when the platform reports
    // debug; otherwise the custom value "ShowNetLog".
    bool IsShowNetLog() const;
    bool IsLogLocalWriter() const { return CustomBool("LogLocalWriter"); }
    bool IsGM() const { return CustomBool("IsGM"); }
    bool IsDebug() const { return CustomBool("isDebug"); }

    // LoadType, with OnlyTextInEditor answered as Bytes.
    QKLoadType GetLoadType() const;
    // The engine's device identifier, read once and kept for the run.
    const std::string& DeviceUniqueIdentifier() const;
    const std::string& OpenIdUniqueIdentifier() const { return DebugOpenId; }
    void SetOpenIdUniqueIdentifier(std::string value) { DebugOpenId = std::move(value); }

    // Empties the localisation component's texts and asks it to read the named dictionary (JSON form,
    // current language), with this component as the requester. On its success the notice 90000
    // "Language" is pushed (queued); on its failure the error is logged. One load at a time: a new
    // request replaces the subscriptions of a pending one. Logs an error without the event or
    // localisation component.
    void LoadDictionary(std::string_view dictionaryName);

    // The scene's values: the plain fields by name; the text dictionaries ("netConfigs", "mAbTestDic",
    // "mQrConfigs", "mTestDeviceIds") as JSON objects of texts; the groups ("mCustomDic",
    // "mAdConfigDic") as JSON objects whose value's JSON type picks the slot: true/false Bool, a whole
    // number Int (and Float), another number Float, a text String, three numbers Vector3. A value of
    // another shape is logged and left out.
    void ReadFields(engine::TemplateFields& fields);

protected:
    void OnDestroy() override { StopListening(); }

private:
    // The handler subscriptions of one dictionary load. A copied component starts without any.
    struct DictionaryListeners {
        appfw::EventComponent* Events = nullptr;
        appfw::EventToken Success = 0;
        appfw::EventToken Failure = 0;
        DictionaryListeners() = default;
        DictionaryListeners(const DictionaryListeners&) {}
        DictionaryListeners& operator=(const DictionaryListeners&) { return *this; }
        void Reset() {
            Events = nullptr;
            Success = 0;
            Failure = 0;
        }
    };

    void OnLoadDictionarySuccess(const appfw::GameEventArgs& e);
    void OnLoadDictionaryFailure(const appfw::GameEventArgs& e);
    void StopListening();

    QKStringDictionary netConfigs;
    QKStringDictionary mAbTestDic;   // A/B table; no reader
    QKStringDictionary mQrConfigs;   // no reader
    QKGroupDictionary mCustomDic;    // "ShowAllLog", "ShowNetLog", "LogLocalWriter", "OpenCheckNet", ...
    QKGroupDictionary mAdConfigDic;  // "CanShowVideoView", "BottomBannerNode", ...
    QKStringDictionary mTestDeviceIds;
    mutable std::optional<std::string> m_DeviceUniqueIdentifier;
    DictionaryListeners m_Listeners;
};

}  // namespace qk
