// Every music track and sound effect of the game is played here by its table id, and the sound groups'
// mute and volume are set here and kept in the settings store.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/appfw/base/AssetRead.h"
#include "runtime/engine/math/Vector3.h"

namespace appfw {
class SoundComponent;
class SettingComponent;
}  // namespace appfw

namespace qk {
class Entity;
}

namespace qk::main {

// Main thread only. Rows come from the registered data-table component's music and sound tables; the
// choices are written to the registered settings component. Assets are
// "Assets/GameMain/QKResources/Sounds/<AssetName>.ogg". At most one music track is known at a time:
// starting one stops the previous one at once and fades the new one in over FadeVolumeDuration.
// Missing rows and bad group names are framework warnings and play nothing (an empty result).
class SoundExtension {
public:
    static constexpr std::string_view MusicGroupName = "Music";
    static constexpr std::string_view SoundGroupName = "Sound";
    static constexpr float FadeVolumeDuration = 1.0f;  // seconds
    static constexpr int MusicLoadPriority = 20;
    static constexpr int SoundLoadPriority = 30;
    static constexpr float SoundMaxDistance3D = 40.0f;  // world units: a positional sound fades out to here

    // The music id last started; nothing reads it.
    static inline int LastMusicID = 1000;

    // Stops the current track, then starts the music row's asset looping in "Music" (priority 64, the
    // row's volume, plain stereo); the serial id, or empty (silence) without a row.
    static std::optional<int> PlayMusic(appfw::SoundComponent& soundComponent, int musicId,
                                        appfw::UserData userData = nullptr);
    // Stops the current track without fade-out; nothing when none plays.
    static void StopMusic(appfw::SoundComponent& soundComponent);

    // The sound row's asset in "Sound" with the row's priority and volume: following the entity in space
    // (fully positional, up to SoundMaxDistance3D) when one is given, else plain stereo.
    static std::optional<int> PlaySoundById(appfw::SoundComponent& soundComponent, int soundId,
                                            const Entity* bindingEntity = nullptr, bool loop = false,
                                            appfw::UserData userData = nullptr);
    // As above, fully positional at a world position.
    static std::optional<int> PlaySoundById(appfw::SoundComponent& soundComponent, int soundId,
                                            engine::Vector3 worldPosition, bool loop);
    // An asset by name in "Sound" at priority 0, plain stereo.
    static std::optional<int> PlaySpecialSound(appfw::SoundComponent& soundComponent, std::string_view assetName,
                                               float pitch, float volume, bool loop);
    static std::optional<int> PlaySkillSoundByAssetName(appfw::SoundComponent& soundComponent,
                                                        std::string_view assetName, float pitch, float volume,
                                                        bool loop) {
        return PlaySpecialSound(soundComponent, assetName, pitch, volume, loop);
    }
    // Reads every sound row's clip into the component's cache (and builds its path), so that no sound's
    // first play reads, decodes or allocates; the reads finish on the asset worker, nothing waits here.
    static void ReadSoundsAhead(appfw::SoundComponent& soundComponent);
    // Empty id: false. Otherwise stops that sound with the framework's default fade-out, empties the id
    // and answers the framework's result.
    static bool StopSound(appfw::SoundComponent& soundComponent, std::optional<int>& serialId);

    // Set the group's mute or volume, write "Setting.<group>Muted" or "Setting.<group>Volume" and save
    // the settings store at once.
    static void Mute(appfw::SoundComponent& soundComponent, std::string_view soundGroupName, bool mute);
    static void SetVolume(appfw::SoundComponent& soundComponent, std::string_view soundGroupName, float volume);
    // The group's mute or volume; true and 0 for a bad or unknown name.
    static bool IsMuted(appfw::SoundComponent& soundComponent, std::string_view soundGroupName);
    static float GetVolume(appfw::SoundComponent& soundComponent, std::string_view soundGroupName);

    // The launch's restore: "Music" and "Sound" take their saved mute (default off) and volume (default
    // 0.7) directly, without writing the settings back.
    static void RestoreSavedGroupSettings(appfw::SoundComponent& soundComponent,
                                          const appfw::SettingComponent& settings);

private:
    static inline std::optional<int> s_MusicSerialId;
    // Added to the process-state resets (ProcessStateResets) by the .cpp.
    static const bool s_ResetAdded;
};

}  // namespace qk::main
