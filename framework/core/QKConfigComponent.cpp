// Typed reads of the scene-set groups with their defaults, the switches derived from them, and the
// dictionary load that ends in the "Language" notice.
#include "framework/core/QKConfigComponent.h"

#include <cstdint>
#include <optional>

#include "framework/core/GameEntryBase.h"
#include "framework/core/NativeDiagnostics.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/appfw/localization/LoadDictionaryEvents.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/device/DeviceIdentifier.h"
#include "runtime/engine/storage/PersistentDataPath.h"

namespace qk {
namespace {

// Decides only whether a missing key is reported; the caller gets the default either way. Bool,
// text and object reads pass Allowed, while int, float, vector, sprite and font reads pass Logged.
enum class Missing { Allowed, Logged };

// The slot `read` picks from the entry under key, or T's default when there is none.
template <class T, class Read>
T ReadGroup(const QKGroupDictionary& groups, std::string_view family, std::string_view key, Missing missing,
            Read read) {
    // The entry's m_Type is not compared here with the slot that is asked for: the key alone
    // selects the entry, and `read` decides which slot is returned.
    if (const QKGroup* group = groups.Find(std::string(key))) return read(*group);
    if (missing == Missing::Logged) {
        QKDebug::Error("QKConfig: the " + std::string(family) + " value '" + std::string(key) +
                       "' is not set on the scene; using the default.");
    }
    // Value-initialised, so a missing number gives 0, a bool false, an object pointer null and a
    // text the empty string.
    return T();
}

// The two family names serve only the log line, where they tell which dictionary lacked the key.
constexpr std::string_view kCustom = "custom";
constexpr std::string_view kAdConfig = "ad configuration";

// An unset switch is an ordinary case and reads as false without a log line, so a misspelt key is
// silent too.
bool GroupBool(const QKGroupDictionary& g, std::string_view f, std::string_view key) {
    return ReadGroup<bool>(g, f, key, Missing::Allowed, [](const QKGroup& e) { return e.Bool(); });
}
std::string GroupStr(const QKGroupDictionary& g, std::string_view f, std::string_view key) {
    return ReadGroup<std::string>(g, f, key, Missing::Allowed, [](const QKGroup& e) { return e.StrValue(); });
}
// Null for a missing key, with nothing logged; callers have to test the pointer.
engine::GameObject* GroupObject(const QKGroupDictionary& g, std::string_view f, std::string_view key) {
    return ReadGroup<engine::GameObject*>(g, f, key, Missing::Allowed, [](const QKGroup& e) { return e.GamObject(); });
}
// A returned 0 may be a stored 0 or a missing key; only the log line tells them apart. It is
// written on each read, so polling an unset key every frame fills the log.
int GroupInt(const QKGroupDictionary& g, std::string_view f, std::string_view key) {
    return ReadGroup<int>(g, f, key, Missing::Logged, [](const QKGroup& e) { return e.Int(); });
}
float GroupFloat(const QKGroupDictionary& g, std::string_view f, std::string_view key) {
    return ReadGroup<float>(g, f, key, Missing::Logged, [](const QKGroup& e) { return e.Float(); });
}
engine::Vector3 GroupVec3(const QKGroupDictionary& g, std::string_view f, std::string_view key) {
    return ReadGroup<engine::Vector3>(g, f, key, Missing::Logged, [](const QKGroup& e) { return e.Vector3(); });
}
engine::Sprite GroupSprite(const QKGroupDictionary& g, std::string_view f, std::string_view key) {
    return ReadGroup<engine::Sprite>(g, f, key, Missing::Logged, [](const QKGroup& e) { return e.Sprite(); });
}
std::string GroupFont(const QKGroupDictionary& g, std::string_view f, std::string_view key) {
    return ReadGroup<std::string>(g, f, key, Missing::Logged, [](const QKGroup& e) { return e.Font(); });
}

// A scene group's entry from its JSON value; none for a shape no slot takes.
std::optional<QKGroup> GroupFromJson(const std::string& name, const nlohmann::json& value) {
    QKGroup entry;
    entry.m_Name = name;
    if (value.is_boolean()) {
        entry.m_Type = DataType::Bool;
        entry.mBoolValue = value.get<bool>();
    } else if (value.is_number_integer()) {
        // Read as 64 bits before narrowing, so that 3000000000 is seen to exceed 2147483647 and is
        // refused instead of turning into some other int.
        const std::int64_t number = value.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
        entry.m_Type = DataType::Int;
        entry.mIntValue = static_cast<int>(number);
        // A whole number fills both number slots, so a scene value written as 2 also serves a
        // float setting as 2.0. Large values lose precision there: 16777217 becomes 16777216.
        entry.mFloatValue = static_cast<float>(number);
    } else if (value.is_number()) {
        // The integer test has to come before this one, because is_number() is true for integers
        // as well. A value written 2.0 lands here, not in the integer branch, and leaves mIntValue
        // as it was.
        entry.m_Type = DataType::Float;
        entry.mFloatValue = value.get<float>();
    } else if (value.is_string()) {
        entry.m_Type = DataType::String;
        entry.mStrValue = value.get<std::string>();
    } else if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
               value[2].is_number()) {
        // Exactly three numbers, taken as x, y, z: [1, 2.5, 0] passes, while [1, 2] and [1, 2,
        // "3"] fall through to the refusal below. The size is tested first, so the three elements
        // exist when they are looked at.
        entry.m_Type = DataType::Vector3;
        entry.mVec3Value = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    } else {
        return std::nullopt;
    }
    return entry;
}

// Adds to `out` without clearing it. One bad entry does not spoil the rest: {"a":"x","b":3} stores
// "a" and reports "b".
void ReadStrings(engine::TemplateFields& fields, std::string_view name, QKStringDictionary& out) {
    const nlohmann::json* raw = fields.Raw(name);
    // No raw value means nothing to read: `out` keeps what it has and no error is raised.
    if (!raw) return;
    if (!raw->is_object()) {
        fields.Error(name, "must be an object of texts");
        return;
    }
    for (const auto& [key, value] : raw->items()) {
        if (value.is_string()) {
            out.Set(key, value.get<std::string>());
        } else {
            fields.Error(name, "entry '" + key + "' is not a text; it is left out");
        }
    }
}

// Follows the same rules as ReadStrings, but lets the JSON shape of each value choose its data
// type through GroupFromJson.
void ReadGroups(engine::TemplateFields& fields, std::string_view name, QKGroupDictionary& out) {
    const nlohmann::json* raw = fields.Raw(name);
    if (!raw) return;
    if (!raw->is_object()) {
        fields.Error(name, "must be an object of values");
        return;
    }
    for (const auto& [key, value] : raw->items()) {
        // The key is used twice, as the dictionary key and as the entry's own m_Name, so the two
        // agree.
        if (std::optional<QKGroup> entry = GroupFromJson(key, value)) {
            out.Set(key, std::move(*entry));
        } else {
            // The refused value is dumped into the message, so an integer out of range or an array
            // of the wrong length can be recognised from the log.
            fields.Error(name, "entry '" + key + "' has no value type of its own (" + value.dump() + "); it is left out");
        }
    }
}

}  // namespace

void QKConfigComponent::ReadFields(engine::TemplateFields& fields) {
    fields.Read("ChannelName", ChannelName);
    // Read through an int, so that a number outside the enum is caught before it is cast and
    // LoadType keeps its earlier value.
    int loadType = static_cast<int>(LoadType);
    if (fields.Read("LoadType", loadType)) {
        // The bounds take Text as the lowest and Json as the highest load type; an enumerator
        // added beyond either end is refused here until the bounds are changed.
        if (loadType >= static_cast<int>(QKLoadType::Text) && loadType <= static_cast<int>(QKLoadType::Json)) {
            LoadType = static_cast<QKLoadType>(loadType);
        } else {
            fields.Error("LoadType", "is not a load type; the default stays");
        }
    }
    fields.Read("DataVersion", DataVersion);
    fields.Read("CodeVersion", CodeVersion);
    fields.Read("VersionName", VersionName);
    fields.Read("GameId", GameId);
    fields.Read("IsDebugTestUrl", IsDebugTestUrl);
    fields.Read("IsDebugDeviceID", IsDebugDeviceID);
    fields.Read("DebugDeviceUniqueID", DebugDeviceUniqueID);
    fields.Read("IsDebugOpenId", IsDebugOpenId);
    fields.Read("DebugOpenId", DebugOpenId);
    // The first four dictionaries hold plain texts, the last two typed entries; a wrong entry is
    // reported under the dictionary's field name.
    ReadStrings(fields, "netConfigs", netConfigs);
    ReadStrings(fields, "mAbTestDic", mAbTestDic);
    ReadStrings(fields, "mQrConfigs", mQrConfigs);
    ReadStrings(fields, "mTestDeviceIds", mTestDeviceIds);
    ReadGroups(fields, "mCustomDic", mCustomDic);
    ReadGroups(fields, "mAdConfigDic", mAdConfigDic);
}

bool QKConfigComponent::CustomBool(std::string_view key) const { return GroupBool(mCustomDic, kCustom, key); }
std::string QKConfigComponent::CustomStr(std::string_view key) const { return GroupStr(mCustomDic, kCustom, key); }
engine::GameObject* QKConfigComponent::CustomObject(std::string_view key) const {
    return GroupObject(mCustomDic, kCustom, key);
}
int QKConfigComponent::CustomInt(std::string_view key) const { return GroupInt(mCustomDic, kCustom, key); }
float QKConfigComponent::CustomFloat(std::string_view key) const { return GroupFloat(mCustomDic, kCustom, key); }
engine::Vector3 QKConfigComponent::CustomVec3(std::string_view key) const {
    return GroupVec3(mCustomDic, kCustom, key);
}
engine::Sprite QKConfigComponent::CustomSprite(std::string_view key) const {
    return GroupSprite(mCustomDic, kCustom, key);
}
std::string QKConfigComponent::CustomFont(std::string_view key) const { return GroupFont(mCustomDic, kCustom, key); }

// The ad getters mirror the custom ones on a separate dictionary, so the same key may hold
// different values in the two.
bool QKConfigComponent::AdConfigBool(std::string_view key) const { return GroupBool(mAdConfigDic, kAdConfig, key); }
std::string QKConfigComponent::AdConfigStr(std::string_view key) const {
    return GroupStr(mAdConfigDic, kAdConfig, key);
}
engine::GameObject* QKConfigComponent::AdConfigObject(std::string_view key) const {
    return GroupObject(mAdConfigDic, kAdConfig, key);
}
int QKConfigComponent::AdConfigInt(std::string_view key) const { return GroupInt(mAdConfigDic, kAdConfig, key); }
float QKConfigComponent::AdConfigFloat(std::string_view key) const { return GroupFloat(mAdConfigDic, kAdConfig, key); }
engine::Vector3 QKConfigComponent::AdConfigVec3(std::string_view key) const {
    return GroupVec3(mAdConfigDic, kAdConfig, key);
}
engine::Sprite QKConfigComponent::AdConfigSprite(std::string_view key) const {
    return GroupSprite(mAdConfigDic, kAdConfig, key);
}
std::string QKConfigComponent::AdConfigFont(std::string_view key) const {
    return GroupFont(mAdConfigDic, kAdConfig, key);
}

bool QKConfigComponent::IsShowNetLog() const {
    const NativeDiagnostics* platform = NativeDiagnostics::Registered();
    // Without a registered config component or platform the answer is false; the platform test
    // also guards the call below.
    if (!GameEntryBase::QKConfig.Get() || !platform) return false;
    // Either switch is enough. "ShowNetLog" is read from this object's own custom entries, and
    // leaving it unset counts as off without a log line.
    return platform->IsNativeDebug() || CustomBool("ShowNetLog");
}

// Maps the editor-only choice to Bytes and passes every other value through. LoadDictionary does
// not ask it, since it always requests Json.
QKLoadType QKConfigComponent::GetLoadType() const {
    return LoadType == QKLoadType::OnlyTextInEditor ? QKLoadType::Bytes : LoadType;
}

const std::string& QKConfigComponent::DeviceUniqueIdentifier() const {
    // The identifier is loaded or created on the first call only and then kept, so later calls
    // return a reference to the same member without going back to storage.
    if (!m_DeviceUniqueIdentifier) {
        m_DeviceUniqueIdentifier = engine::DeviceIdentifier::LoadOrCreate(engine::PersistentDataPath()).Id;
    }
    return *m_DeviceUniqueIdentifier;
}

void QKConfigComponent::LoadDictionary(std::string_view dictionaryName) {
    appfw::EventComponent* events = GameEntryBase::Event;
    appfw::LocalizationComponent* localization = GameEntryBase::Localization;
    // Tested before anything changes, so a refused call leaves the current texts and any running
    // subscription in place.
    if (!events || !localization) {
        QKDebug::Error("LoadDictionary: the event or the localisation component is not registered; '" +
                       std::string(dictionaryName) + "' is not loaded.");
        return;
    }
    // The old texts go first because LocalizationJsonHelper::ParseData stops at the first key the
    // component refuses, duplicates included. From here until the load succeeds the old texts are
    // gone.
    localization->RemoveAllRawStrings();
    // Ends the subscriptions of an earlier load that has not reported yet; otherwise its handles
    // would be overwritten below and could no longer be unsubscribed.
    StopListening();
    m_Listeners.Events = events;
    // Both subscriptions are made before ReadData, so a result reported during that call is not
    // missed. The handlers capture `this`, so they must not outlive the component.
    m_Listeners.Success =
        events->Subscribe(appfw::LoadDictionarySuccessEventArgs::EventId,
                          [this](appfw::EventSender, const appfw::GameEventArgs& e) { OnLoadDictionarySuccess(e); });
    m_Listeners.Failure =
        events->Subscribe(appfw::LoadDictionaryFailureEventArgs::EventId,
                          [this](appfw::EventSender, const appfw::GameEventArgs& e) { OnLoadDictionaryFailure(e); });
    std::string assetName = AssetUtility::GetDictionaryAsset(dictionaryName, QKLoadType::Json);
    QKDebug::Log(assetName);
    // `this` travels as the user data, by which the two handlers recognise their own load. The
    // name is moved away here, which is why it is logged first.
    localization->ReadData(std::move(assetName), this);
}

void QKConfigComponent::OnLoadDictionarySuccess(const appfw::GameEventArgs& e) {
    const auto* loaded = appfw::EventArgsAs<appfw::LoadDictionarySuccessEventArgs>(e, "QKConfigComponent");
    // Dictionary loads started elsewhere raise the same event; only one carrying this component as
    // its user data counts. The null test comes first because the cast may yield nothing.
    if (!loaded || loaded->UserData != this) return;
    QKNotification::Push(this, LanguageNotificationId, LanguageNotificationKey);
    StopListening();
    QKDebug::Info("Load dictionary '" + loaded->DictionaryAssetName + "' OK.");
}

// Pushes no "Language" notice and does not bring back the texts LoadDictionary removed; it only
// stops listening and logs the error.
void QKConfigComponent::OnLoadDictionaryFailure(const appfw::GameEventArgs& e) {
    const auto* failed = appfw::EventArgsAs<appfw::LoadDictionaryFailureEventArgs>(e, "QKConfigComponent");
    if (!failed || failed->UserData != this) return;
    StopListening();
    QKDebug::Error("Can not load dictionary '" + failed->DictionaryAssetName + "' from '" + failed->DictionaryAssetName +
                   "' with error message '" + failed->ErrorMessage + "'.");
}

// Only through the component still registered: one that was unregistered may be gone already.
void QKConfigComponent::StopListening() {
    // The first test matters when no event component is registered: two nulls would compare equal
    // and Unsubscribe would be called through a null pointer.
    if (m_Listeners.Events && m_Listeners.Events == GameEntryBase::Event) {
        m_Listeners.Events->Unsubscribe(appfw::LoadDictionarySuccessEventArgs::EventId, m_Listeners.Success);
        m_Listeners.Events->Unsubscribe(appfw::LoadDictionaryFailureEventArgs::EventId, m_Listeners.Failure);
    }
    m_Listeners.Reset();
}

}  // namespace qk
