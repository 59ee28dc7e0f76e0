// Music and sounds by table id, and the sound groups' choices kept in the settings store.
#include "game/data/SoundExtension.h"

#include <functional>
#include <map>
#include <string>

#include "framework/core/AssetUtility.h"
#include "framework/core/Entity.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKMusicInfo.h"
#include "game/data/tables/QKSoundInfo.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/appfw/sound/SoundComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

// Turns table ids into playing sounds and applies the sound groups' mute and volume. A play call
// finds its row, copies the row's volume into the play parameters and hands the component a path
// cached by asset name; special sounds skip the table and bring their own values. A group change
// is checked, applied to the live group and then saved. Music control rests on the serial id that
// PlayMusic stores and StopMusic uses. A registered reset clears that id and the path cache.
constexpr int MusicPriority = 64;

// Null covers three cases: no registered data-table component, no table for this row type, or no
// row from the table. Callers therefore need one check and one warning.
template <class Row>
const Row* FindRow(int id) {
    if (!GameEntryBase::DataTable) return nullptr;
    const appfw::DataTable<Row>* table = GameEntryBase::DataTable->GetDataTable<Row>();
    return table ? table->GetDataRow(id) : nullptr;
}

// Sound asset paths by asset name, each built once: a sound played in a frame builds no path.
std::map<std::string, std::string, std::less<>>& BuiltSoundAssets() {
    static std::map<std::string, std::string, std::less<>> built;
    return built;
}

// The map's transparent std::less<> lets a string_view be looked up without a temporary string;
// only the first request for a name builds its path. The reference survives later insertions,
// since std::map does not move its nodes, but not the reset's clear(), so use it at once.
const std::string& SoundAsset(std::string_view assetName) {
    std::map<std::string, std::string, std::less<>>& built = BuiltSoundAssets();
    if (const auto it = built.find(assetName); it != built.end()) return it->second;
    return built.emplace(std::string(assetName), AssetUtility::GetSoundAsset(assetName, "ogg")).first->second;
}

// The named group, or null after the framework's warning.
appfw::SoundGroup* CheckedGroup(appfw::SoundComponent& soundComponent, std::string_view soundGroupName) {
    if (soundGroupName.empty()) {
        engine::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    appfw::SoundGroup* group = soundComponent.GetSoundGroup(std::string(soundGroupName));
    if (!group) engine::Log::Warning("Sound group '" + std::string(soundGroupName) + "' is invalid.");
    return group;
}

// Writes a sound choice into the settings store and makes it durable at once.
template <class Write>
void KeepChoice(std::string_view operation, Write write) {
    // Both callers have already changed the live group, so without a settings component the new
    // value still applies and only the saving is lost. operation completes the message, as in
    // "SoundExtension.Mute".
    appfw::SettingComponent* settings = GameEntryBase::Setting;
    if (!settings) {
        engine::Log::Error("SoundExtension." + std::string(operation) +
                           ": no settings component; the choice is not kept.");
        return;
    }
    write(*settings);
    settings->Save();
}

// Shared by both PlaySoundById overloads. The caller states positional itself, so the blend of 1
// or 0 need not be inferred from which placement field was filled.
std::optional<int> PlaySoundRow(appfw::SoundComponent& soundComponent, int soundId, bool loop,
                                const appfw::SoundPlacement& placement, bool positional, appfw::UserData userData) {
    const QKSoundInfo* row = FindRow<QKSoundInfo>(soundId);
    if (!row) {
        engine::Log::Warning("Can not load UI sound '" + std::to_string(soundId) + "' from data table.");
        return std::nullopt;
    }
    appfw::PlaySoundParams params;
    params.Loop = loop;
    params.Priority = row->Priority();
    params.VolumeInSoundGroup = row->Volume();
    params.SpatialBlend = positional ? 1.0f : 0.0f;
    params.MaxDistance = SoundExtension::SoundMaxDistance3D;
    return soundComponent.PlaySound(SoundAsset(row->AssetName()), std::string(SoundExtension::SoundGroupName),
                                    SoundExtension::SoundLoadPriority, params, placement, userData);
}

}  // namespace

std::optional<int> SoundExtension::PlayMusic(appfw::SoundComponent& soundComponent, int musicId,
                                             appfw::UserData userData) {
    // Runs before the row lookup, so an unknown id also ends the current track and leaves
    // s_MusicSerialId empty, while LastMusicID keeps its earlier value.
    StopMusic(soundComponent);
    const QKMusicInfo* row = FindRow<QKMusicInfo>(musicId);
    if (!row) {
        engine::Log::Warning("Can not load music '" + std::to_string(musicId) + "' from data table.");
        return std::nullopt;
    }
    LastMusicID = musicId;
    appfw::PlaySoundParams params;
    params.Priority = MusicPriority;
    params.Loop = true;
    params.VolumeInSoundGroup = row->Volume();
    params.SpatialBlend = 0.0f;
    params.FadeInSeconds = FadeVolumeDuration;
    // Kept so that the next PlayMusic or StopMusic can reach this track. The caller receives a
    // copy, which stays filled after StopMusic empties the kept one.
    s_MusicSerialId = soundComponent.PlaySound(SoundAsset(row->AssetName()), std::string(MusicGroupName),
                                               MusicLoadPriority, params, {}, userData);
    return s_MusicSerialId;
}

void SoundExtension::StopMusic(appfw::SoundComponent& soundComponent) {
    if (!s_MusicSerialId) return;
    // The explicit 0 cuts the old track at once, so it does not sound under the next one's
    // fade-in.
    soundComponent.StopSound(*s_MusicSerialId, 0.0f);
    s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySoundById(appfw::SoundComponent& soundComponent, int soundId,
                                                 const Entity* bindingEntity, bool loop, appfw::UserData userData) {
    appfw::SoundPlacement placement;
    if (bindingEntity) placement.Follow = bindingEntity->transform();
    return PlaySoundRow(soundComponent, soundId, loop, placement, bindingEntity != nullptr, userData);
}

std::optional<int> SoundExtension::PlaySoundById(appfw::SoundComponent& soundComponent, int soundId,
                                                 engine::Vector3 worldPosition, bool loop) {
    appfw::SoundPlacement placement;
    placement.WorldPosition = worldPosition;
    return PlaySoundRow(soundComponent, soundId, loop, placement, true, nullptr);
}

std::optional<int> SoundExtension::PlaySpecialSound(appfw::SoundComponent& soundComponent, std::string_view assetName,
                                                    float pitch, float volume, bool loop) {
    appfw::PlaySoundParams params;
    params.Priority = 0;
    params.Loop = loop;
    params.VolumeInSoundGroup = volume;
    params.Pitch = pitch;
    params.SpatialBlend = 0.0f;
    return soundComponent.PlaySound(SoundAsset(assetName), std::string(SoundGroupName), SoundLoadPriority, params);
}

void SoundExtension::ReadSoundsAhead(appfw::SoundComponent& soundComponent) {
    for (const QKSoundInfo* row : GameTables::Rows<QKSoundInfo>()) soundComponent.ReadClipAhead(SoundAsset(row->AssetName()));
}

bool SoundExtension::StopSound(appfw::SoundComponent& soundComponent, std::optional<int>& serialId) {
    if (!serialId) return false;
    const bool stopped = soundComponent.StopSound(*serialId);
    // Emptied even when the component answers false, so an id serves for one stop and a repeated
    // call returns false without reaching the component.
    serialId.reset();
    return stopped;
}

void SoundExtension::Mute(appfw::SoundComponent& soundComponent, std::string_view soundGroupName, bool mute) {
    appfw::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    // A bad name ends here, before the store is touched, so no key is written for a group that was
    // not found.
    if (!group) return;
    group->SetMute(mute);
    KeepChoice("Mute", [&](appfw::SettingComponent& settings) {
        settings.SetBool(Constant::SettingKey::Muted(soundGroupName), mute);
    });
}

void SoundExtension::SetVolume(appfw::SoundComponent& soundComponent, std::string_view soundGroupName, float volume) {
    appfw::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    if (!group) return;
    group->SetVolume(volume);
    KeepChoice("SetVolume", [&](appfw::SettingComponent& settings) {
        settings.SetFloat(Constant::SettingKey::Volume(soundGroupName), volume);
    });
}

bool SoundExtension::IsMuted(appfw::SoundComponent& soundComponent, std::string_view soundGroupName) {
    const appfw::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    // An unknown group reads as silent in both getters: muted here, volume 0 in GetVolume.
    return group ? group->Mute() : true;
}

float SoundExtension::GetVolume(appfw::SoundComponent& soundComponent, std::string_view soundGroupName) {
    const appfw::SoundGroup* group = CheckedGroup(soundComponent, soundGroupName);
    return group ? group->Volume() : 0.0f;
}

void SoundExtension::RestoreSavedGroupSettings(appfw::SoundComponent& soundComponent,
                                               const appfw::SettingComponent& settings) {
    for (const std::string_view name : {MusicGroupName, SoundGroupName}) {
        appfw::SoundGroup* group = CheckedGroup(soundComponent, name);
        if (!group) continue;
        // Sets the group itself because Mute and SetVolume would save the store four times, twice
        // for each of the two groups, with values just read from it.
        group->SetMute(settings.GetBool(Constant::SettingKey::Muted(name), false));
        group->SetVolume(settings.GetFloat(Constant::SettingKey::Volume(name), Constant::SettingKey::DefaultVolume));
    }
}

// Initialising this constant registers the lambda, which as part of a static member's initialiser
// may reach the private s_MusicSerialId. The reset forgets the track's id without stopping the
// sound, and returns LastMusicID to its starting value.
const bool SoundExtension::s_ResetAdded = ProcessStateResets::Add(ResetLayer::Game, "SoundExtension", [] {
    LastMusicID = 1000;
    s_MusicSerialId.reset();
    BuiltSoundAssets().clear();
});

}  // namespace qk::main
