// The statistics store's loading, seeding, folding and saving; it saves on the entry component's pause
// and quit notices.
#include "game/progression/QKPlayerDataManager.h"

#include <algorithm>

#include "framework/core/GameEntryBase.h"
#include "framework/core/Saturating.h"
#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKPlayerDataInfo.h"
#include "game/progression/PlayerService.h"
#include "game/progression/SkinLedger.h"

namespace qk::main {
namespace {

// Keeps one counter per statistics row in memory and folds each reported value into it. A counter
// holds only its row id and value, so AddValue and RefreshData look the row up again to learn its
// data type and its save or reset rule. InitData has to run first: until the store exists, reports
// are dropped. AddValue leaves the saving to the pause and quit notices. Folding 7 into 10 gives
// 17 for Add, 10 for SaveMax, and 7 for SaveMin and AlwaysCover; an unknown save type keeps 10.
int Folded(int saveType, int current, int value) {
    switch (static_cast<QKPlayerDataSaveType>(saveType)) {
        case QKPlayerDataSaveType::Add: return SaturatingAdd(current, value);
        case QKPlayerDataSaveType::SaveMax: return std::max(current, value);
        case QKPlayerDataSaveType::SaveMin: return std::min(current, value);
        case QKPlayerDataSaveType::AlwaysCover: return value;
    }
    return current;
}

}  // namespace

QKPlayerDataManager::~QKPlayerDataManager() {
    // Both handlers capture this, and the signals outlive the store, so a handler left behind
    // would run on a destroyed object.
    GameEntryBase::mApplicationPause.Unsubscribe(m_PauseToken);
    GameEntryBase::mApplicationQuit.Unsubscribe(m_QuitToken);
}

void QKPlayerDataManager::InitData() {
    QKPlayerSystemData loaded;
    // An empty list counts as missing: a store built while the table was not loaded has no
    // counters, and this lets a later start build them. A list with counters is taken as saved,
    // and none are added for rows it lacks.
    if (SavedRecordStore::LoadRegistered(QKPlayerDataKey, loaded) == RecordLoad::Read && !loaded.PlayerDatas.empty()) {
        m_PlayerData = std::move(loaded);
    } else {
        QKPlayerSystemData built;
        for (const QKPlayerDataInfo* row : PlayerDataInfos()) {
            built.PlayerDatas.push_back({row->Id(), SeedValue(row->DataType())});
        }
        m_PlayerData = std::move(built);
        SaveData();
    }
    // A token of 0 means not yet subscribed. Without this test a second InitData would subscribe
    // again, and the destructor could remove only the newer handler.
    if (m_PauseToken == 0)
        m_PauseToken = GameEntryBase::mApplicationPause.Subscribe([this](bool pause) { Pause(pause); });
    if (m_QuitToken == 0) m_QuitToken = GameEntryBase::mApplicationQuit.Subscribe([this] { Quit(); });
}

int QKPlayerDataManager::SeedValue(int dataType) {
    // These types start from figures other services already hold, so a new store does not lose
    // earlier progress: a best score of 500 seeds its counter with 500. The rest start at 0.
    switch (dataType) {
        case QKPlayerDataType::BestScore: return PlayerService::Instance().GetBestScore();
        case QKPlayerDataType::FacesGained: return SkinLedger::Instance().GetFaceNums();
        case QKPlayerDataType::SkinsGained: return SkinLedger::Instance().GetSkinNums();
        case QKPlayerDataType::PowerUpUpgrades: return PlayerService::Instance().GetSkillLevel();
        case QKPlayerDataType::SignInDays: return PlayerService::Instance().GetSignInDays();
        default: return 0;
    }
}

std::vector<const QKPlayerDataInfo*> QKPlayerDataManager::PlayerDataInfos() const {
    const appfw::DataTable<QKPlayerDataInfo>* table = GameTables::Table<QKPlayerDataInfo>();
    return table ? table->GetAllDataRows() : std::vector<const QKPlayerDataInfo*>{};
}

void QKPlayerDataManager::Pause(bool pause) {
    if (pause) SaveData();
}

void QKPlayerDataManager::Quit() { SaveData(); }

void QKPlayerDataManager::SaveData() {
    if (m_PlayerData) SavedRecordStore::SaveRegistered(QKPlayerDataKey, *m_PlayerData);
}

const QKPlayerDataInfo* QKPlayerDataManager::GetInfoById(int id) const {
    const appfw::DataTable<QKPlayerDataInfo>* table = GameTables::Table<QKPlayerDataInfo>();
    return table ? table->GetDataRow(id) : nullptr;
}

const QKPlayerData* QKPlayerDataManager::GetDataById(int id) const {
    if (!m_PlayerData) return nullptr;
    const auto& counters = m_PlayerData->PlayerDatas;
    const auto it = std::find_if(counters.begin(), counters.end(), [id](const QKPlayerData& c) { return c.Id == id; });
    // The pointer leads into the stored list and goes stale when InitData or SetPlayerData
    // replaces the store.
    return it != counters.end() ? &*it : nullptr;
}

void QKPlayerDataManager::RefreshData(QKDataResetType resetType) {
    if (!m_PlayerData) return;
    for (QKPlayerData& counter : m_PlayerData->PlayerDatas) {
        const QKPlayerDataInfo* row = GetInfoById(counter.Id);
        // A reset sets 0 and does not go back to the seed value.
        if (row && row->ResetType() == static_cast<int>(resetType)) counter.Value = 0;
    }
    SaveData();
}

void QKPlayerDataManager::AddValue(int dataType, int value) {
    if (!m_PlayerData) return;
    for (QKPlayerData& counter : m_PlayerData->PlayerDatas) {
        const QKPlayerDataInfo* row = GetInfoById(counter.Id);
        // Several rows may share a data type, each with its own rule: a report of 30 takes an Add
        // counter from 100 to 130 and leaves a SaveMax counter at 40.
        if (row && row->DataType() == dataType) counter.Value = Folded(row->SaveType(), counter.Value, value);
    }
    // Called after the loop, so listeners find every counter already folded.
    OnValueChange.Emit(dataType);
}

void QKPlayerDataManager::AddFoodNum(int num, bool add) {
    foodNum = SaturatingAdd(foodNum, num);
    if (!add) return;
    const int eaten = foodNum;
    // Emptied before the report, because AddValue calls listeners and food they add must not be
    // wiped afterwards. Calls with 3 and 4, then 5 with add, report 12 once.
    foodNum = 0;
    AddValue(QKPlayerDataType::FoodEaten, eaten);
}

}  // namespace qk::main
