// The settings screen's operations of the player service: the switches (three in the settings record,
// sound and vibration as plain keys of the settings store), the food set and map choices, and the
// language a new player starts in.
#include <array>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/ConstantNotification.h"
#include "game/data/SoundExtension.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PlayerServiceSupport.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

using Key = Constant::SettingKey;

// Serves both as the value written for "on" and as the default when the key is absent, so
// vibration counts as on until the player switches it off.
constexpr int kVibrateOn = 1;

// The toggle and the query both build their key here, which keeps them on the same stored entry.
std::string MusicMutedKey() { return Key::Muted(SoundExtension::MusicGroupName); }
std::string SoundMutedKey() { return Key::Muted(SoundExtension::SoundGroupName); }

// Flips a bool key (default false) and answers its new value; false (logged) without the store.
bool FlipStoredBool(appfw::SettingComponent* settings, std::string_view key) {
    if (!settings) {
        engine::Log::Error("PlayerService.SetSettingNodeToggle: no settings component; '" + std::string(key) +
                           "' is not changed.");
        return false;
    }
    // A key that was never written reads as false, so the first flip stores true; for a mute key
    // that means the first tap mutes.
    const bool value = !settings->GetBool(key, false);
    settings->SetBool(key, value);
    return value;
}

void MuteGroup(std::string_view group, bool mute) {
    // Without a sound component nothing is muted at this moment, but the stored key has already
    // been flipped by the caller.
    if (appfw::SoundComponent* sound = GameEntryBase::Sound) SoundExtension::Mute(*sound, group, mute);
}

}  // namespace

// Each case flips its state first, then tells whoever must react, then sends its analytics event.
// The stored music and sound keys mean "muted" while the record's fields mean "enabled", so the
// two kinds have opposite polarity.
void PlayerService::SetSettingNodeToggle(SettingType type) {
    appfw::SettingComponent* settings = GameEntryBase::Setting;
    switch (type) {
        case SettingType::Music:
            MuteGroup(SoundExtension::MusicGroupName, FlipStoredBool(settings, MusicMutedKey()));
            player_detail::SendDroppedEvent("setting_music_click");
            break;
        case SettingType::Sounds: {
            const bool muted = FlipStoredBool(settings, SoundMutedKey());
            // The interface sound key is flipped from its own stored value, not copied from muted.
            // The two keys run in step only while they start equal and every other writer changes
            // both.
            FlipStoredBool(settings, Key::UISoundMuted);
            MuteGroup(SoundExtension::SoundGroupName, muted);
            player_detail::SendDroppedEvent("setting_sounds_click");
            break;
        }
        case SettingType::Interface:
            settingData.EnableInterface = !settingData.EnableInterface;
            if (appfw::EventComponent* events = GameEntryBase::Event) {
                // The event carries the negated setting: when the interface has just been switched
                // on, the argument is false. Listeners must read it that way round.
                events->Fire(this, InterfaceSettingChangeEventArgs::Create(!settingData.EnableInterface));
            }
            player_detail::SendDroppedEvent("setting_interface_click");
            break;
        case SettingType::Overlay:
            settingData.EnableOverlay = !settingData.EnableOverlay;
            // This push carries no value, so the flip has to come first for a receiver that looks
            // the setting up.
            QKNotification::Push(this, Constant::Notification::EventId_Home, Constant::Notification::ChangeMaskStatus);
            player_detail::SendDroppedEvent("setting_overlay_click");
            break;
        case SettingType::Joystick:
            settingData.EnableJoystick = !settingData.EnableJoystick;
            player_detail::SendDroppedEvent("setting_joystick_click");
            break;
        case SettingType::Shock:
            if (settings) {
                // Any non-zero number counts as on, yet only 0 or 1 is ever written back here.
                const bool on = settings->GetInt(Key::VibrateSwitch, kVibrateOn) != 0;
                settings->SetInt(Key::VibrateSwitch, on ? 0 : kVibrateOn);
            } else {
                engine::Log::Error("PlayerService.SetSettingNodeToggle: no settings component; vibration stays.");
            }
            player_detail::SendDroppedEvent("setting_shock_click");
            break;
    }
    // Reached from every case, even music, sounds and vibration, which leave settingData as it
    // was.
    SaveSettingData();
}

// Answers whether the switch at a position on the screen is on. Positions 0 and 1 read the mute
// keys and negate them, so an absent key or a missing store shows as on; an unknown position shows
// as off.
bool PlayerService::GetSettingToggleByIndex(int index) const {
    const appfw::SettingComponent* settings = GameEntryBase::Setting;
    switch (index) {
        case 0: return !(settings && settings->GetBool(MusicMutedKey(), false));
        case 1: return !(settings && settings->GetBool(SoundMutedKey(), false));
        case 2: return settingData.EnableInterface;
        case 3: return settingData.EnableOverlay;
        case 4: return settingData.EnableJoystick;
        // The default must stay the same as in the Shock case of SetSettingNodeToggle; otherwise,
        // with no stored key, the switch would show one state and the first tap would flip from
        // the other.
        case 5: return (settings ? settings->GetInt(Key::VibrateSwitch, kVibrateOn) : kVibrateOn) != 0;
        default: return false;
    }
}

void PlayerService::SetFoodType(FoodType foodType) {
    // No food list is touched here. CurrFood compares this number with the type its list was built
    // for and rebuilds on the next request.
    userData.mFoodType = static_cast<int>(foodType);
    player_detail::SendDroppedEvent("setting_food_click", {{"food", std::to_string(userData.mFoodType)}});
    SaveUserData();
}

void PlayerService::SetMapID(int id) {
    // Set before the event fires, so a listener that asks GetMapName() for the ground already gets
    // the new choice. The id is stored unchecked; one without a row later resolves to the first
    // map.
    userData.mMapID = id;
    if (appfw::EventComponent* events = GameEntryBase::Event) events->Fire(this, MapChangeEventArgs::Create());
    player_detail::SendDroppedEvent("setting_background_click", {{"map", std::to_string(id)}});
    SaveUserData();
}

LanguageType PlayerService::FirstRunLanguage(engine::SystemLanguage deviceLanguage) {
    using engine::SystemLanguage;
    struct Choice {
        SystemLanguage Device;
        LanguageType Language;
    };
    // The array size has to follow the list. Too many entries do not compile, but too few leave
    // zeroed entries at the end, which would match a device language whose value is zero.
    static constexpr std::array<Choice, 25> kChoices{{
        {SystemLanguage::Arabic, LanguageType::Arabic},
        {SystemLanguage::Chinese, LanguageType::ChineseSimplified},
        {SystemLanguage::ChineseSimplified, LanguageType::ChineseSimplified},
        {SystemLanguage::ChineseTraditional, LanguageType::ChineseTraditional},
        {SystemLanguage::Czech, LanguageType::Czech},
        {SystemLanguage::Danish, LanguageType::Danish},
        {SystemLanguage::Dutch, LanguageType::Dutch},
        {SystemLanguage::English, LanguageType::English},
        {SystemLanguage::French, LanguageType::French},
        {SystemLanguage::German, LanguageType::German},
        {SystemLanguage::Greek, LanguageType::Greek},
        {SystemLanguage::Hungarian, LanguageType::Hungarian},
        {SystemLanguage::Indonesian, LanguageType::Indonesian},
        {SystemLanguage::Italian, LanguageType::Italian},
        {SystemLanguage::Japanese, LanguageType::Japanese},
        {SystemLanguage::Korean, LanguageType::Korean},
        {SystemLanguage::Lithuanian, LanguageType::Lithuanian},
        {SystemLanguage::Polish, LanguageType::Polish},
        {SystemLanguage::Portuguese, LanguageType::Portuguese},
        {SystemLanguage::Romanian, LanguageType::Romanian},
        {SystemLanguage::Russian, LanguageType::Russian},
        {SystemLanguage::Slovak, LanguageType::Slovak},
        {SystemLanguage::Spanish, LanguageType::Spanish},
        {SystemLanguage::Swedish, LanguageType::Swedish},
        {SystemLanguage::Vietnamese, LanguageType::Vietnamese},
    }};
    // The first match wins, so a device language should appear only once. Plain Chinese has its
    // own entry and starts in the simplified script; anything unlisted starts in English.
    for (const Choice& choice : kChoices) {
        if (choice.Device == deviceLanguage) return choice.Language;
    }
    return LanguageType::English;
}

}  // namespace qk::main
