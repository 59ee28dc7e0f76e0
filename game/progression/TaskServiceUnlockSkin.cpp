// The score-unlock skin: the scores of finished battles add up toward a target, and reaching it lets
// the results flow offer the skin.
#include "framework/core/Saturating.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/tables/QKParamInfo.h"
#include "game/data/SavedRecordStore.h"
#include "game/progression/PlayerService.h"
#include "game/progression/SkinLedger.h"
#include "game/progression/TaskService.h"
#include "game/progression/TaskServiceStore.h"

namespace qk::main {
namespace {

constexpr int UnlockTargetParam = 1004;
constexpr int SkinSourceReward = 4;
constexpr int UnlockMinimumLevel = 2;

// Parameter row 1004's integer value; nothing, logged, without one.
std::optional<int> UnlockTargetScore() {
    const appfw::DataTable<QKParamInfo>* table = GameTables::Table<QKParamInfo>();
    const QKParamInfo* row = table ? table->GetDataRow(UnlockTargetParam) : nullptr;
    int target = 0;
    if (row && row->TryGetInt(target)) return target;
    engine::Log::Error("TaskService.InitUnlockSkinData: parameter row 1004 has no integer value; "
                       "the score-unlock skin is off.");
    return std::nullopt;
}

}  // namespace

// A failed target lookup returns before mUnlockSkinData is set, so UnlockSkinData() runs this
// again on its next call, and the error is logged each time until the row can be read.
void TaskService::InitUnlockSkinData() {
    qk::main::UnlockSkinData record;  // stays untouched unless the stored record reads
    // Each outcome other than Read builds a new record. A record that reads keeps its stored
    // target, so a later change to the parameter row does not reach it.
    if (SavedRecordStore::LoadRegistered(Constant::DataKey::UnlockSkinData, record) != RecordLoad::Read) {
        const std::optional<int> target = UnlockTargetScore();
        if (!target) return;
        record.SkinId = SkinLedger::Instance().GetUnlockSkinId();
        record.TargetScore = *target;
    }
    // Must be set before the save: SaveUnlockSkinData goes through UnlockSkinData(), which would
    // enter this method again while the member is empty.
    mUnlockSkinData = record;
    SaveUnlockSkinData();
}

qk::main::UnlockSkinData* TaskService::UnlockSkinData() {
    if (!mUnlockSkinData) InitUnlockSkinData();
    return mUnlockSkinData ? &*mUnlockSkinData : nullptr;
}

bool TaskService::HasUnlockSkin() {
    const qk::main::UnlockSkinData* record = UnlockSkinData();
    return record && record->SkinId > 0 && PlayerService::Instance().userData.mPlayerLevel >= UnlockMinimumLevel;
}

void TaskService::RefreshUnlockSkinData(int score) {
    qk::main::UnlockSkinData* record = UnlockSkinData();
    if (!record) return;
    // Only the real total moves here. With both totals at 300, a score of 200 makes NextScore 500
    // while CurrScore stays 300 until ResetScore closes the gap.
    record->NextScore = SaturatingAdd(record->NextScore, score);
    SaveUnlockSkinData();
}

void TaskService::ResetScore() {
    qk::main::UnlockSkinData* record = UnlockSkinData();
    if (!record || record->CurrScore == record->NextScore) return;
    record->CurrScore = record->NextScore;
    SaveUnlockSkinData();
}

void TaskService::CheckSkinState() {
    qk::main::UnlockSkinData* record = UnlockSkinData();
    if (!record || !SkinLedger::Instance().HasSkinById(record->SkinId)) return;
    // Only the offer changes; the totals and the target carry over to the next skin.
    record->SkinId = SkinLedger::Instance().GetUnlockSkinId();
    SaveUnlockSkinData();
}

bool TaskService::BuyUnlockSkin() {
    qk::main::UnlockSkinData* record = UnlockSkinData();
    // The real total decides, not the shown one. With a target of 1000, 999 is refused and 1000 is
    // enough.
    if (!record || record->SkinId <= 0 || record->NextScore < record->TargetScore) return false;
    SkinLedger::Instance().AddSkin(record->SkinId, SkinSourceReward, true);
    // The surplus is dropped too: 1200 toward 1000 becomes 0, not 200. With a positive target,
    // this is what makes a second call fail the test above, although the next skin may already be
    // on offer.
    record->CurrScore = 0;
    record->NextScore = 0;
    SaveUnlockSkinData();
    // Has to follow AddSkin, because the offer moves on only once the ledger reports the offered
    // skin as owned.
    CheckSkinState();
    return true;
}

void TaskService::ClearData() {
    qk::main::UnlockSkinData* record = UnlockSkinData();
    if (!record) return;
    // A total below the target survives: 800 of 1000 stays 800 and the next battle adds to it.
    if (record->NextScore >= record->TargetScore) {
        record->CurrScore = 0;
        record->NextScore = 0;
    }
    SaveUnlockSkinData();
}

void TaskService::SaveUnlockSkinData() {
    if (const qk::main::UnlockSkinData* record = UnlockSkinData()) {
        SavedRecordStore::SaveRegistered(Constant::DataKey::UnlockSkinData, *record);
    }
}

}  // namespace qk::main
