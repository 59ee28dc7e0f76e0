// The skin service's record and looks: built from the store (or new from the tables), the two older
// saves folded in once without ever losing what they owned, the reaction-group states, and saving.
#include "game/wardrobe/SkinService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/records/LegacyWardrobeRecords.h"
#include "game/data/records/WardrobeFolds.h"
#include "game/data/tables/QKFaceInfo.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "game/data/tables/QKSkinInfo.h"
#include "game/progression/QKPlayerDataManager.h"
#include "runtime/engine/core/Log.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

constexpr int FacesDataType = 8;  // statistics counters of owned faces
constexpr int SkinsDataType = 9;  // and of owned skins

void CountGained(int dataType, std::size_t before, std::size_t after) {
    if (after > before) QKPlayerDataManager::Instance().AddValue(dataType, static_cast<int>(after - before));
}

// Folds one older save into the record and removes its key. Text that holds no record (empty, "null")
// is removed unfolded; text that does not read stays where it is, so that a later version can still
// fold in the skins and faces it holds.
template <class Legacy>
void FoldLegacyKey(appfw::SettingComponent& settings, std::string_view key, NewSnakeSkinData& wardrobe) {
    if (!settings.HasSetting(key)) return;
    const std::string text = settings.GetString(key);
    if (text.empty() || text == "null") {
        settings.RemoveSetting(key);
        return;
    }
    Legacy legacy;
    if (settings.TryGetObject(key, legacy) != appfw::SettingReadResult::Read) {
        engine::Log::Error("SkinService: the older wardrobe under '" + std::string(key) +
                           "' does not read; it is kept under its key and nothing of it is folded in.");
        return;
    }
    WardrobeFolds::Fold(wardrobe, legacy);
    settings.RemoveSetting(key);
}

}  // namespace

void SkinService::Init() {
    TempSkin.clear();
    InintSnakeSkinData();
    LoadReactionGroupData();
    RefreshShowData();
    SaveSkinData();
    SetReactionSource(ReactionTemplateSource::Current());
}

void SkinService::Reset() {
    CancelTrialTimer();
    SetReactionSource(nullptr);
    m_SnakeSkinData.reset();
    m_ShowSnakeSkinDict.Clear();
    m_ReactionGroupDatas.Clear();
    mShowSkinId = 0;
    mSelectFaceId = 0;
    TempSkin.clear();
}

void SkinService::InintSnakeSkinData() {
    if (!m_SnakeSkinData) LoadOrMakeRecord();
    RebuildShowData();
    m_SnakeSkinData->FixWornParts();
    FixWornFace();
    SaveSkinData();
}

void SkinService::FixWornFace() {
    NewSnakeSkinData& record = *m_SnakeSkinData;
    const std::vector<const QKFaceInfo*> faces = GetFaceInfo();
    // Without a face table nothing can be checked (a headless tool, a test without data).
    if (faces.empty() || GetFaceInfoById(record.mFaceId)) return;
    const auto free = std::find_if(faces.begin(), faces.end(), [](const QKFaceInfo* row) { return row->Cost() == 0; });
    const int face = free != faces.end() ? (*free)->Id() : faces.front()->Id();
    engine::Log::Warning("SkinService: the worn face " + std::to_string(record.mFaceId) +
                         " has no face row; face " + std::to_string(face) + " is worn instead.");
    record.mFaceId = face;
    record.OwnFace(face);
}

NewSnakeSkinData SkinService::MakeNewRecord() const {
    NewSnakeSkinData record;
    for (const QKSkinInfo* row : GetSkinInfo()) {
        if (row->CostType() != 0) continue;
        if (record.mSkinList.empty()) record.mSkinId = row->Id();
        record.OwnSkin(row->Id());
    }
    for (const QKFaceInfo* row : GetFaceInfo()) {
        if (row->Cost() != 0) continue;
        if (record.mFaceList.empty()) record.mFaceId = row->Id();
        record.OwnFace(row->Id());
    }
    return record;
}

void SkinService::LoadOrMakeRecord() {
    appfw::SettingComponent* settings = SavedRecordStore::Registered(Constant::DataKey::NewSkinData);
    NewSnakeSkinData record;
    if (!settings || SavedRecordStore::Load(*settings, Constant::DataKey::NewSkinData, record) != RecordLoad::Read)
        record = MakeNewRecord();
    const std::size_t faces = record.mFaceList.size();
    const std::size_t skins = record.mSkinList.size();
    if (settings) {
        FoldLegacyKey<PlayerSnakeData>(*settings, Constant::DataKey::PlayerSnakeData, record);
        FoldLegacyKey<qk::main::SnakeSkinData>(*settings, Constant::DataKey::SkinData, record);
    }
    m_SnakeSkinData = std::move(record);
    // Counted once the record is held: a statistics store made by this report seeds from the wardrobe.
    CountGained(FacesDataType, faces, m_SnakeSkinData->mFaceList.size());
    CountGained(SkinsDataType, skins, m_SnakeSkinData->mSkinList.size());
}

void SkinService::RebuildShowData() {
    const NewSnakeSkinData& record = *m_SnakeSkinData;
    m_ShowSnakeSkinDict.Clear();
    // Add keeps the first look of an id: owned, then custom, then progress, then every other row.
    for (const int id : record.mSkinList)
        m_ShowSnakeSkinDict.Add(id, NewShowSnakeSkinData::ForTableSkin(id, NewShowSnakeSkinData::Owned,
                                                                       NewShowSnakeSkinData::Owned));
    for (const CustomizeSkinData& skin : record.mCustomizeSkinList)
        m_ShowSnakeSkinDict.Add(skin.mId, NewShowSnakeSkinData::ForCustomSkin(skin.mId, skin.mColorList));
    for (const NewSnakeSkinItemData& item : record.mUnLockSkinList)
        m_ShowSnakeSkinDict.Add(item.mId,
                                NewShowSnakeSkinData::ForTableSkin(item.mId, item.mCurrUnlockNum, item.mTryUseTime));
    for (const QKSkinInfo* row : GetSkinInfo())
        m_ShowSnakeSkinDict.Add(row->Id(), NewShowSnakeSkinData::ForTableSkin(row->Id(), 0, 0));
}

void SkinService::SaveSkinData() {
    SavedRecordStore::SaveRegistered(Constant::DataKey::NewSkinData, SnakeSkinData());
    SaveReactionGroupData();
}

NewSnakeSkinData& SkinService::SnakeSkinData() {
    if (!m_SnakeSkinData) InintSnakeSkinData();
    return *m_SnakeSkinData;
}

const ShowSnakeSkinDictionary& SkinService::ShowSnakeSkinDict() {
    SnakeSkinData();
    return m_ShowSnakeSkinDict;
}

const NewShowSnakeSkinData* SkinService::GetSkinDataById(int skinId) {
    const NewShowSnakeSkinData* data = ShowSnakeSkinDict().Find(skinId);
    if (!data) engine::Log::Info("没有找到对应的数据：" + std::to_string(skinId));
    return data;
}

NewShowSnakeSkinData& SkinService::ShowDataOf(int skinId) {
    SnakeSkinData();
    if (NewShowSnakeSkinData* data = m_ShowSnakeSkinDict.Find(skinId)) return *data;
    m_ShowSnakeSkinDict.Add(skinId, NewShowSnakeSkinData::ForTableSkin(skinId, 0, 0));
    return *m_ShowSnakeSkinDict.Find(skinId);
}

const QKSkinInfo* SkinService::GetSkinInfoById(int skinId) const { return GameTables::Find<QKSkinInfo>(skinId); }

std::vector<const QKSkinInfo*> SkinService::GetSkinInfo() const { return GameTables::Rows<QKSkinInfo>(); }

std::vector<const QKFaceInfo*> SkinService::GetFaceInfo() const { return GameTables::Rows<QKFaceInfo>(); }

const QKFaceInfo* SkinService::GetFaceInfoById(int faceId) const { return GameTables::Find<QKFaceInfo>(faceId); }

// The stored groups that still have a table row, each inside its ranges; a group without a row is left
// out (its stored progress can buy nothing) with one warning.
namespace {
ReactionGroupDictionary KeepTableReactionGroups(ReactionGroupDictionary stored) {
    const std::string_view key = Constant::DataKey::ReactionGroupData;
    ReactionGroupDictionary kept;
    for (std::size_t i = 0; i < stored.Count(); ++i) {
        const int id = stored.Keys()[i];
        ReactionGroupData group = stored.Values()[i];
        const std::string path = "m_values[" + std::to_string(i) + "]";
        if (!GameTables::Find<QKReactionGroupInfo>(id)) {
            engine::Log::Warning("Saved records: '" + std::string(key) + "' field '" + path + "' is reaction group " +
                                 std::to_string(id) + ", which has no table row; it is left out.");
            continue;
        }
        ReactionGroupData::Ranges(group, RangeClamp(key, path));
        kept.Add(id, group);
    }
    return kept;
}
}  // namespace

void SkinService::LoadReactionGroupData() {
    ReactionGroupDictionary stored;
    if (SavedRecordStore::LoadRegistered(Constant::DataKey::ReactionGroupData, stored) == RecordLoad::Read)
        m_ReactionGroupDatas = KeepTableReactionGroups(std::move(stored));
    for (const QKReactionGroupInfo* row : GameTables::Rows<QKReactionGroupInfo>()) {
        if (m_ReactionGroupDatas.ContainsKey(row->Id())) continue;
        m_ReactionGroupDatas.Add(row->Id(), ReactionGroupData{row->Id(), row->CostType() == 0 ? 1 : 0, 0});
    }
}

void SkinService::SaveReactionGroupData() {
    if (m_ReactionGroupDatas.Count() == 0) return;
    SavedRecordStore::SaveRegistered(Constant::DataKey::ReactionGroupData, m_ReactionGroupDatas);
}

void SkinService::RefreshShowData() {
    TempSkin.assign(1, CustomizeStartColor);
    mShowSkinId = SnakeSkinData().mSkinId;
}

void SkinService::Notify(std::string_view key, std::any payload) {
    QKNotification::Push(this, Constant::Notification::EventId_WardrobeForm, key, std::move(payload));
}

}  // namespace qk::main
