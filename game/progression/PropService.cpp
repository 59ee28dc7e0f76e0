// The goods counts: loading and saving "GoodsData", the per-goods rules of a change and its notice,
// and the lookups of goods rows, coin icons and props.
#include "game/progression/PropService.h"

#include <algorithm>
#include <cassert>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "framework/core/Saturating.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/SoundExtension.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/SkinLedger.h"
#include "game/sdk/SDKManager.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

// Keeps the player's goods counts in one record and carries out what a change sets off elsewhere.
// Every form of AddProp, and UseProp, ends in AddProp(int, int), which applies the rules of the
// id, queues the notice and saves the whole record; ResetProp goes past the rules. Sounds, skins,
// statistics and coin milestones run through m_Effects, so they can be replaced as a set. Init
// must come before the first change, since a change made earlier would save the unloaded counts
// over the stored ones.
constexpr int CoinsGainedDataType = 2;
constexpr int CoinsSpentDataType = 3;
constexpr int RewardSkinSource = 4;

const appfw::DataTable<QKGoodsInfo>* GoodsTable() {
    return GameTables::Table<QKGoodsInfo>();
}

// The slots and wheel goods: at most the cap, then at least 0.
int CappedAndFloored(int count, int cap) { return std::max(std::min(count, cap), 0); }

// Each lambda looks its service up when it runs, not when the effects are built, so the
// constructor works before a sound component is registered.
PropService::Effects GameEffects() {
    return {
        [](int soundId) {
            if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
        },
        [](int skinId) { SkinLedger::Instance().AddSkin(skinId, RewardSkinSource, false); },
        [](int dataType, int value) { QKPlayerDataManager::Instance().AddValue(dataType, value); },
        [](int coins, int gained) {
            SDKManager::Instance().RefreshCoinNums(coins);
            SDKManager::Instance().RefreshAllCoinNums(gained);
        },
    };
}

}  // namespace

PropService::PropService() : m_Effects(GameEffects()) {}

void PropService::Init() {
    if (!GoodsTable()) engine::Log::Warning("PropService.Init: the goods table is not loaded; no goods row is found.");
    // The starting goods go in first and the record is read into a separate object, so a missing
    // or unreadable record leaves exactly the starting goods.
    mPropDict = GoodsCounts::Starting();
    GoodsCounts saved;
    if (SavedRecordStore::LoadRegistered(Constant::DataKey::GoodsData, saved) == RecordLoad::Read) mPropDict = std::move(saved);
    SaveData();
}

void PropService::SaveData() { SavedRecordStore::SaveRegistered(Constant::DataKey::GoodsData, mPropDict); }

void PropService::AddProp(int id, int num) {
    mPropDict.Set(id, SaturatingAdd(mPropDict.Get(id), num));
    if (num > 0) m_Effects.PlaySound(GoodsGainedSoundId);
    if (id == StarterTaskSkin) m_Effects.GrantRewardSkin(SDKManager::Instance().StrterTaskRewardSkinId);

    // Read again after the add, because the caps and floors below apply to the new total and not
    // to num. With a cap of 5, 3 held plus 4 gained is stored as 5.
    const int count = mPropDict.Get(id);
    switch (id) {
        case WheelSpins:
            mPropDict.Set(id, CappedAndFloored(count, SDKManager::Instance().TurnTableMaxPlayTime));
            break;
        case SlotsTickets:
            mPropDict.Set(id, CappedAndFloored(count, SDKManager::Instance().SlotsMaxPlayTime));
            break;
        case Coins:
            // With 100 coins held and num -150 the sum is -50: 0 is stored and 150 goes to the
            // spent counter.
            mPropDict.Set(id, std::max(count, 0));
            if (num <= 0) {
                m_Effects.AddStatistic(CoinsSpentDataType, -num);
            } else {
                m_Effects.AddStatistic(CoinsGainedDataType, num);
                // The milestones get the balance after the floor, so this has to follow the Set
                // above.
                m_Effects.RefreshCoinMilestones(mPropDict.Get(id), num);
            }
            break;
        default:
            break;
    }

    // The notice carries the id but not the new count.
    QKNotification::Push(this, Constant::Notification::EventId_Goods, {}, id);
    SaveData();
}

void PropService::AddProp(const std::vector<GoodsData>& list) {
    // Each item is a full change of its own: an id listed twice is applied twice, and a list of
    // three items saves three times.
    for (const GoodsData& prop : list) AddProp(prop);
}

// A cell that does not read gives an empty list, so nothing changes and nothing is saved.
void PropService::AddProp(std::string_view data) { AddProp(GetRewards(data)); }

void PropService::ResetProp(int id, int num) {
    mPropDict.Set(id, num);
    SaveData();
}

bool PropService::UseProp(int id, int num) {
    assert(num >= 0 && "UseProp spends; AddProp adds");
    // Checking first means the floor in AddProp never hides a shortfall here. Spending 0 succeeds
    // for a counted id that is not negative and fails for one never counted.
    if (!IsEnough(id, num)) return false;
    AddProp(id, -num);
    return true;
}

bool PropService::IsEnough(int id, long long num) const {
    // Get gives 0 for an unknown id, so without the contains test a num of 0 would pass for goods
    // never counted. The long long lets a total beyond the int range compare correctly.
    return mPropDict.All().contains(id) && mPropDict.Get(id) >= num;
}

const QKGoodsInfo* PropService::GetGoodsInfo(int id) const {
    const appfw::DataTable<QKGoodsInfo>* table = GoodsTable();
    return table ? table->GetDataRow(id) : nullptr;
}

std::string PropService::GetGoldPath(int num) {
    // 999 gives pile 4, 1000 gives pile 5 and 2000 gives pile 6; a negative amount also gives pile
    // 4.
    if (num < 1000) return "Common/ui_Common_gold_4";
    if (num < 2000) return "Common/ui_Common_gold_5";
    return "Common/ui_Common_gold_6";
}

int PropService::GetPropId(int type, int id) {
    if (type == 3) return id == 13001 ? 101 : 0;
    if (type == 2) {
        if (id == 12001) return 11;
        if (id == 12002) return 23;
    }
    return 0;
}

}  // namespace qk::main
