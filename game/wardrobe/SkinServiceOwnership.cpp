// Which table skins the player owns and wears: grants, pieces from rewarded ads, the 12-hour trial and
// its end, previewing and wearing, the "new" marks, and the skins picked for offers and AI snakes.
#include "game/wardrobe/SkinService.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "framework/core/QKTimeUtils.h"
#include "framework/core/Saturating.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKSkinInfo.h"
#include "game/progression/QKPlayerDataManager.h"
#include "runtime/engine/core/Log.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

using Keys = Constant::Notification;

// Decides which table skins the player owns, may wear for a while or is offered, with the record
// from SnakeSkinData as shared state. Grants and completed piece counts go through OwnSkin, which
// adds an id only once, while unfinished progress and trial end times stay in mUnLockSkinList. A
// grant or new pieces also update the skin's look, so that it agrees with the record.
// CheckSkinState compares the trial end times with the current time and arms a timer that calls it
// again.
constexpr int SkinsDataType = 9;  // statistics counters of owned skins
// Offered for a trial after a battle (28 never is), and for the score unlock.
constexpr std::array<int, 11> TryUseSkinIds{21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32};
constexpr std::array<int, 6> UnlockSkinIds{21, 16, 24, 20, 25, 17};

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

int CountBeyondDefault(const std::vector<int>& ids) { return std::max(0, static_cast<int>(ids.size()) - 1); }

}  // namespace

void SkinService::AddSkin(int skinId, [[maybe_unused]] int source, bool wear) {
    OwnSkin(skinId);
    NewShowSnakeSkinData& look = ShowDataOf(skinId);
    look.UseTime = NewShowSnakeSkinData::Owned;
    look.mCurrUnlockNum = static_cast<int>(NewShowSnakeSkinData::Owned);
    RemoveUnlockSkin(skinId);
    if (wear) {
        ChangeHomeSnake(skinId);
        // Must follow ChangeHomeSnake, because the preview is set back to whichever skin the
        // record says is worn.
        RefreshShowData();
        Notify(Keys::BuySkin);
    }
    SaveSkinData();
}

void SkinService::OwnSkin(int skinId) {
    std::vector<int>& owned = SnakeSkinData().mSkinList;
    if (Contains(owned, skinId)) return;
    owned.push_back(skinId);
    QKPlayerDataManager::Instance().AddValue(SkinsDataType, 1);
}

void SkinService::ChangeHomeSnake(int skinId) {
    NewSnakeSkinData& record = SnakeSkinData();
    if (record.mSkinId == skinId) return;
    record.mSkinId = skinId;
    Notify(Keys::ResetHomeSnake);
}

NewSnakeSkinItemData* SkinService::FindUnlockRecord(int skinId) {
    std::vector<NewSnakeSkinItemData>& records = SnakeSkinData().mUnLockSkinList;
    const auto it = std::find_if(records.begin(), records.end(),
                                 [skinId](const NewSnakeSkinItemData& item) { return item.mId == skinId; });
    return it == records.end() ? nullptr : &*it;
}

void SkinService::RemoveUnlockSkin(int skinId) {
    std::vector<NewSnakeSkinItemData>& records = SnakeSkinData().mUnLockSkinList;
    const auto it = std::find_if(records.begin(), records.end(),
                                 [skinId](const NewSnakeSkinItemData& item) { return item.mId == skinId; });
    if (it != records.end()) records.erase(it);
}

void SkinService::RefreshSkinUnLockData(int skinId, int unlockNum, bool changeSkin) {
    NewSnakeSkinData& record = SnakeSkinData();
    NewSnakeSkinItemData* stored = FindUnlockRecord(skinId);
    if (!stored) {
        record.mUnLockSkinList.push_back(NewSnakeSkinItemData{skinId, 0, 0});
        stored = &record.mUnLockSkinList.back();
    }
    stored->mCurrUnlockNum = SaturatingAdd(stored->mCurrUnlockNum, unlockNum);
    bool started = false;
    if (const QKSkinInfo* row = GetSkinInfoById(skinId)) {
        if (AllowTryUse(*row) && changeSkin) {
            stored->mTryUseTime = QKTimeUtils::CurrentTimeMillis() + TrialMillis;
            ChangeHomeSnake(skinId);
            started = true;
        }
        if (stored->mCurrUnlockNum >= row->Cost()) {
            // Complete: the skin is owned and worn, whatever changeSkin says.
            stored->mTryUseTime = NewSnakeSkinItemData::Owned;
            // Asked before OwnSkin adds the id, since afterwards the answer would be false every
            // time. A skin already owned therefore reports false, even if a trial was started just
            // above.
            started = !HasSkinById(skinId);
            OwnSkin(skinId);
            ChangeHomeSnake(skinId);
        }
    }
    // A copy is taken because RemoveUnlockSkin erases the element that stored points to, while the
    // look still needs its end time and piece count.
    const NewSnakeSkinItemData progress = *stored;
    if (progress.mTryUseTime == NewSnakeSkinItemData::Owned) RemoveUnlockSkin(skinId);
    NewShowSnakeSkinData& look = ShowDataOf(skinId);
    look.UseTime = progress.mTryUseTime;
    look.mCurrUnlockNum = progress.mCurrUnlockNum;
    RefreshShowData();
    SaveSkinData();
    Notify(Keys::TryUseStart, started);
}

// Cost types from 4 up can be tried whatever TryUse says. GetCostType folds those same types into
// 2 for display, so the raw CostType has to be tested here.
bool SkinService::AllowTryUse(const QKSkinInfo& row) { return row.CostType() >= 4 || row.TryUse(); }

int SkinService::GetCostType(const QKSkinInfo& row) { return row.CostType() < 4 ? row.CostType() : 2; }

void SkinService::CheckSkinState() {
    // Cancelling first keeps at most one trial timer pending, since the check can be called
    // directly as well as by the timer itself.
    CancelTrialTimer();
    NewSnakeSkinData& record = SnakeSkinData();
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    std::optional<std::int64_t> nearestSeconds;
    // Ended records stay in the list, so their pieces survive the trial. A record that has only
    // collected pieces has end time 0 and takes the same branch as an ended trial. ChangeHomeSnake
    // leaves this list alone, so the loop may call it.
    for (const NewSnakeSkinItemData& item : record.mUnLockSkinList) {
        if (item.mTryUseTime > now) {
            const std::int64_t seconds = (item.mTryUseTime - now) / 1000;
            nearestSeconds = nearestSeconds ? std::min(*nearestSeconds, seconds) : seconds;
        } else if (item.mId == record.mSkinId && !HasSkinById(item.mId)) {
            // An owned skin keeps being worn even if an old trial record of it is left over.
            ChangeHomeSnake(DefaultSkinId);
            Notify(Keys::TryUseFinish);
        }
    }
    // The division drops the part second and the extra one makes up for it: 90,500 ms left gives
    // 90, so the timer is set for 91 seconds and is due after the end. Run at 90, the check would
    // still see the trial running.
    if (nearestSeconds && *nearestSeconds >= 1) ArmTrialTimer(static_cast<float>(*nearestSeconds + 1));
}

void SkinService::ArmTrialTimer(float seconds) {
    timer::TimerScheduler* scheduler = GameEntryBase::Timer;
    if (!scheduler) {
        engine::Log::Error("SkinService.CheckSkinState: no timer scheduler; the running trial ends at the next check.");
        return;
    }
    m_TrialTimerScheduler = scheduler;
    m_SkinFinishTimer = scheduler->Once(seconds, [this] { CheckSkinState(); }, timer::TimerClock::Game, m_TimerOwner);
}

void SkinService::CancelTrialTimer() {
    // Only on the scheduler that armed it: a handle means nothing to another one.
    if (m_TrialTimerScheduler && m_TrialTimerScheduler == GameEntryBase::Timer)
        m_TrialTimerScheduler->Cancel(m_SkinFinishTimer);
    m_TrialTimerScheduler = nullptr;
    m_SkinFinishTimer = {};
}

bool SkinService::HasSkinById(int skinId) {
    const NewSnakeSkinData& record = SnakeSkinData();
    // Custom ids start at -1 and go down (see GetCostomizeId), so the sign picks the list to
    // search.
    if (skinId > 0) return Contains(record.mSkinList, skinId);
    return std::any_of(record.mCustomizeSkinList.begin(), record.mCustomizeSkinList.end(),
                       [skinId](const CustomizeSkinData& skin) { return skin.mId == skinId; });
}

void SkinService::SelectSkin(int skinId) {
    if (mShowSkinId != skinId) {
        mShowSkinId = skinId;
        Notify(Keys::SelectSkin);
    }
    // Stands outside the test above, so a skin that is already the preview still gets its mark
    // recorded.
    AddSnakeSkinCheck(skinId);
}

void SkinService::AddSnakeSkinCheck(int skinId) {
    std::vector<int>& checks = SnakeSkinData().mSkinListIsChecks;
    if (Contains(checks, skinId)) return;
    checks.push_back(skinId);
    SaveSkinData();
}

bool SkinService::GetSnakeSkinCheck(int skinId) { return Contains(SnakeSkinData().mSkinListIsChecks, skinId); }

bool SkinService::CanWearSkin(int skinId) {
    if (HasSkinById(skinId)) return true;
    const NewSnakeSkinItemData* progress = FindUnlockRecord(skinId);
    // Uses the same strict comparison as CheckSkinState, so a trial stops being wearable at the
    // very millisecond the check treats it as over.
    return progress && progress->mTryUseTime > QKTimeUtils::CurrentTimeMillis();
}

void SkinService::UseSkin() {
    NewSnakeSkinData& record = SnakeSkinData();
    if (mShowSkinId == record.mSkinId) return;
    if (!CanWearSkin(mShowSkinId)) {
        engine::Log::Warning("SkinService.UseSkin: skin " + std::to_string(mShowSkinId) +
                             " is neither owned nor on trial; the worn skin stays.");
        return;
    }
    record.mSkinId = mShowSkinId;
    SaveSkinData();
    Notify(Keys::UseSkin);
    Notify(Keys::ResetHomeSnake);
}

int SkinService::GetTryUseSkin() {
    // Each id goes in at a uniformly drawn place among those already in: a uniform shuffle.
    std::vector<int> shuffled;
    shuffled.reserve(TryUseSkinIds.size());
    for (const int id : TryUseSkinIds) {
        // The + 1 counts the place after the last id: the first id has one possible place, the
        // eleventh has eleven.
        const int at = DataDraws::UniformIndex(shuffled.size() + 1);
        shuffled.insert(shuffled.begin() + at, id);
    }
    // In a uniformly shuffled order, the first unowned id is equally likely to be any of the
    // unowned ones.
    const auto offer = std::find_if(shuffled.begin(), shuffled.end(), [this](int id) { return !HasSkinById(id); });
    return offer == shuffled.end() ? 0 : *offer;
}

int SkinService::GetUnlockSkinId() {
    std::vector<int> candidates;
    for (const int id : UnlockSkinIds)
        if (!HasSkinById(id)) candidates.push_back(id);
    // Owned skins are filtered out before the draw, so it cannot land on one and need repeating.
    const int* drawn = DataDraws::UniformItem(candidates);
    return drawn ? *drawn : 0;
}

int SkinService::RandomSkinId() const { return GameTables::RandomRowId<QKSkinInfo>(DefaultSkinId); }

int SkinService::GetSkinNums() { return CountBeyondDefault(SnakeSkinData().mSkinList); }

int SkinService::GetFaceNums() { return CountBeyondDefault(SnakeSkinData().mFaceList); }

}  // namespace qk::main
