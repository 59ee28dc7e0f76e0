// The player service's records: loading or making them at start-up (with the repair and migration of a
// returning player's record), writing them back, and the operations that change the player record.
#include "game/progression/PlayerService.h"

#include <algorithm>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/core/Saturating.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/records/PlayerAvatar.h"
#include "game/data/tables/QKPropInfo.h"
#include "game/data/tables/QKTaskInfo.h"
#include "game/progression/PlayerServiceSupport.h"
#include "game/progression/PropService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/RedDotDao.h"
#include "game/sdk/SDKManager.h"
#include "game/services/NetDataService.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

using GameTables::Table;

// Loads or creates the player's saved records at start-up, then changes the player record through
// small operations that mostly write it back at once. InitData reads the player record, the
// switches and the upgrade levels, and raises m_HasRecords before starting the red dots and the
// camera. Simple setters go through StoreUserField, while operations touching several fields
// assign them first and save once at the end. Goods counts are kept by PropService, and only the
// times tied to them live in the player record. Daily limits compare a saved game-clock stamp with
// today.
constexpr int kSignInDaysStatistic = 13;
constexpr int kExcludedTaskId = 12;  // drawn once more, from 1 to 11

// The configuration's data version; 1, the component's own default, without one (logged).
int DataVersion() {
    if (const QKConfigComponent* config = GameEntryBase::QKConfig.Get()) return config->DataVersion;
    engine::Log::Error("PlayerService.InitData: no configuration component; data version 1 is assumed.");
    return 1;
}

// Reads the record under key; false (the record untouched) when the key is missing, its text does not
// read (it is then kept aside) or there is no settings component.
template <class Record>
bool LoadRecord(std::string_view key, Record& record) {
    if (!GameEntryBase::Setting) return false;
    return SavedRecordStore::Load(*GameEntryBase::Setting, key, record) == RecordLoad::Read;
}

}  // namespace

// ---- Start-up.

void PlayerService::InitData() {
    ClearTableCaches();
    if (!GameEntryBase::Setting) {
        engine::Log::Error("PlayerService.InitData: no settings component; new records are used and not saved.");
    }
    LoadUserData();
    LoadSettingData();
    LoadBuffData();
    // Raised only after all three loads, because AllowShowAd and the online-time methods take it
    // as the sign that userData is no longer the default.
    m_HasRecords = true;
    RedDotDao::Instance().Init();
    InitModelCamera();
}

void PlayerService::LoadUserData() {
    GMUserData stored;
    if (LoadRecord(Constant::DataKey::UsetData, stored)) {
        userData = std::move(stored);
        RepairReturningPlayer();
    } else {
        CreateNewPlayer();
    }
    userData.mIconUrl = PlayerAvatar::NormalizeIcon(userData.mIconUrl);
    // The repair and the icon step assign fields directly, so without this save their changes
    // would be lost unless a later operation saved.
    SaveUserData();
}

void PlayerService::RepairReturningPlayer() {
    userData.mIconUrl = PlayerAvatar::RepairStoredIcon(userData.mIconUrl);
    const int dataVersion = DataVersion();
    const int slotsCap = SDKManager::Instance().SlotsMaxPlayTime;
    PropService& props = PropService::Instance();
    // Runs once per data version, because versionCode is raised inside. With 3 stored and 5
    // configured, the mode counters go to 0, the survival plays to 3 and the version to 5; the
    // next start compares 5 with 5 and skips the block.
    if (userData.versionCode < dataVersion) {
        props.ResetProp(SlotsTicketGoodsId, slotsCap);
        userData.isFirstPlaySlots = true;
        userData.survivalGamePlayTimes = MaxSurvivalPlayTimes;
        userData.versionCode = dataVersion;
        userData.survivalGamePlay = 0;
        userData.timeLimitGamePlay = 0;
        userData.teamGamePlay = 0;
        userData.speedGamePlay = 0;
    }
    // Checked at every start, not just after a version change; a count at or below the cap is left
    // alone.
    if (props.GetCount(SlotsTicketGoodsId) > slotsCap) props.ResetProp(SlotsTicketGoodsId, slotsCap);
}

void PlayerService::CreateNewPlayer() {
    SDKManager& sdk = SDKManager::Instance();
    userData = GMUserData::NewProfile(DataVersion(), 0);
    if (userData.mCode <= 0) userData.mCode = sdk.GetVersionCode();
    RandomTask();
    sdk.SetLanguage(FirstRunLanguage(engine::DetectSystemLanguage()));
    // The dictionary is shared through the SDK manager, so entries left by an earlier event would
    // otherwise go out with "first_open".
    sdk.ParameDict.clear();
    sdk.NewOnEventCount("first_open", sdk.ParameDict);
}

void PlayerService::LoadSettingData() {
    SettingData stored;
    if (LoadRecord(Constant::DataKey::SettingData, stored)) {
        settingData = stored;
        return;
    }
    settingData = SettingData::NewRecord();
    SaveSettingData();
}

// An empty list (a stored "{}") would leave no power-up upgradable and holds no level to keep: it is
// replaced like a missing record.
void PlayerService::LoadBuffData() {
    BuffData stored;
    if (LoadRecord(Constant::DataKey::BuffData, stored) && !stored.BuffVOList.empty()) {
        buffData = std::move(stored);
        return;
    }
    buffData = BuffData{};
    if (const appfw::DataTable<QKPropInfo>* props = Table<QKPropInfo>()) {
        // Every prop row gets an entry, since AddBuffId does nothing for an id without one.
        for (const QKPropInfo* row : props->GetAllDataRows()) buffData.BuffVOList.emplace_back(row->Id(), 0, 0);
    } else {
        // The empty list saved below is not final: the next start finds it empty and builds it
        // from the table again.
        engine::Log::Error("PlayerService.InitData: no prop table; the power-up levels start empty.");
    }
    SaveBuffData();
}

// The caches hold bare pointers to table rows. Resetting the reported food type lets a set without
// rows be logged again.
void PlayerService::ClearTableCaches() {
    mapInfos.clear();
    m_FoodInfoArray.clear();
    m_CurrFood.clear();
    m_ReportedEmptyFoodType.reset();
}

void PlayerService::SaveUserData() { SavedRecordStore::SaveRegistered(Constant::DataKey::UsetData, userData); }
void PlayerService::SaveSettingData() { SavedRecordStore::SaveRegistered(Constant::DataKey::SettingData, settingData); }
void PlayerService::SaveBuffData() { SavedRecordStore::SaveRegistered(Constant::DataKey::BuffData, buffData); }

// ---- Player record.

template <class Field, class Value>
void PlayerService::StoreUserField(Field GMUserData::*field, Value&& value) {
    userData.*field = std::forward<Value>(value);
    SaveUserData();
}

// At level 3 the threshold is 6: with 5 experience, adding 4 gives 9, so the level becomes 4 and 3
// stay. A surplus that also covers the next level waits for the next call: level 1 with 0
// experience plus 7 ends at level 2 with 5, although 4 would be enough.
void PlayerService::AddExp(int exp) {
    userData.mExp = SaturatingAdd(userData.mExp, exp);
    const int threshold = 2 * userData.mPlayerLevel;
    if (userData.mExp - threshold >= 0) {
        userData.mExp -= threshold;
        userData.mPlayerLevel = SaturatingAdd(userData.mPlayerLevel, 1);
        // Sent after the raise, so "KT_level" carries the new level.
        player_detail::SendDroppedEvent(
            "level_up", {{"KT_coins", std::to_string(PropService::Instance().GetCount(CoinGoodsId))},
                         {"KT_level", std::to_string(userData.mPlayerLevel)},
                         {"KT_abtest_mode", NetDataService::Instance().ABTestValue()},
                         {"KT_game", std::to_string(userData.mPlayGameNums)}});
    }
    SaveUserData();
}

void PlayerService::SetBestScore(int Score) {
    if (Score <= userData.mBestScore) return;
    userData.mBestScore = Score;
    SaveUserData();
}

void PlayerService::SaveGamesTime(double Seconds) {
    // The best time changes only for a longer run, but the total below grows by every run's
    // seconds.
    userData.mBestSurvivalTime = std::max(userData.mBestSurvivalTime, Seconds);
    userData.mTotalPlayTime += Seconds;
    SaveUserData();
}

void PlayerService::CountOneMore(int GMUserData::*counter) {
    StoreUserField(counter, SaturatingAdd(userData.*counter, 1));
}

void PlayerService::AddKill() { CountOneMore(&GMUserData::mKills); }

void PlayerService::AddGamesPlayed() { CountOneMore(&GMUserData::mGamesPlayed); }

void PlayerService::AddTimeLimitGamesPlayed() { CountOneMore(&GMUserData::timeLimitGamePlay); }

void PlayerService::AddSurvivalGamesPlayed() { CountOneMore(&GMUserData::survivalGamePlay); }

void PlayerService::AddTeamGamesPlayed() { CountOneMore(&GMUserData::teamGamePlay); }

void PlayerService::AddSpeedGamesPlayed() { CountOneMore(&GMUserData::speedGamePlay); }

void PlayerService::SetLastGameMode(int mode) { StoreUserField(&GMUserData::lastGameMode, mode); }

bool PlayerService::SignIn() {
    if (QKTimeUtils::IsToday(QKTimeUtils::GetDateTimeM(userData.mSignInTime))) return false;
    userData.mSignInDay = SaturatingAdd(userData.mSignInDay, 1);
    userData.mSignInTime = QKTimeUtils::CurrentTimeMillis();
    // Statistics listeners can run inside AddValue, so the day and the stamp are set first and a
    // listener sees today's sign-in as done.
    QKPlayerDataManager::Instance().AddValue(kSignInDaysStatistic, 1);
    SaveUserData();
    return true;
}

void PlayerService::TakeFirstGift() {
    userData.mBuyFirstChargeNums = SaturatingAdd(userData.mBuyFirstChargeNums, 1);
    SaveUserData();
}

void PlayerService::SetNoviceGuide(bool state) { StoreUserField(&GMUserData::isNoviceGuide, state); }

void PlayerService::CompleteGuide() { StoreUserField(&GMUserData::iscompleteGuide, true); }

void PlayerService::BoxGuideFinish() { StoreUserField(&GMUserData::mOpenBoxGuide, true); }

void PlayerService::ShopGuideFinish() { StoreUserField(&GMUserData::mShopGuide, true); }

void PlayerService::SetChristmasState(bool state) { StoreUserField(&GMUserData::christmasGift, state); }

bool PlayerService::IsGetFreeGift() const {
    // Compares dates, not elapsed hours: a gift taken at 23:50 can be taken again at 00:10.
    return QKTimeUtils::IsToday(QKTimeUtils::GetDateTimeM(userData.mGetFreeGift));
}

void PlayerService::GetFreeGift() {
    if (IsGetFreeGift()) return;
    userData.mGetFreeGift = QKTimeUtils::CurrentTimeMillis();
    SaveUserData();
}

void PlayerService::AddLuckWheelTimes(int num) {
    PropService::Instance().AddProp(WheelSpinGoodsId, num);
    // Spending spins (a negative num) leaves the next free time where it was.
    if (num <= 0) return;
    userData.mLuckWheelNextFreeTime = QKTimeUtils::CurrentTimeMillis() + RegainDelayMillis;
    SaveUserData();
}

void PlayerService::ShowLuckWheelTime(std::int64_t time) { StoreUserField(&GMUserData::mLuckWheelNextAdTime, time); }

void PlayerService::AddSlotsPlayTimes(int times) {
    PropService::Instance().AddProp(SlotsTicketGoodsId, times);
    // The reverse of the wheel: spending starts the wait, and each spend restarts it. A ticket
    // used at 10:00 sets 12:00, and another used at 11:00 moves that to 13:00.
    if (times >= 0) return;
    userData.slotsRegainTime = QKTimeUtils::CurrentTimeMillis() + RegainDelayMillis;
    SaveUserData();
}

void PlayerService::UseFirstPlayTimes() { StoreUserField(&GMUserData::isFirstPlaySlots, false); }

void PlayerService::AddSurvivalPlayTimes(int times) {
    // With a maximum of 3, 2 + 3 is stored as 3 and 1 - 2 as 0.
    StoreUserField(&GMUserData::survivalGamePlayTimes,
                   std::clamp(userData.survivalGamePlayTimes + times, 0, MaxSurvivalPlayTimes));
}

void PlayerService::SurvivalPlayTimesRefresh() {
    if (!QKTimeUtils::IsNetTime()) return;
    // Returns before the stamp is touched, so a player with full plays keeps today's refill and
    // can still get it after using one.
    if (userData.survivalGamePlayTimes >= MaxSurvivalPlayTimes) return;
    if (QKTimeUtils::IsToday(QKTimeUtils::GetDateTimeM(userData.survivalGameRefreshTime))) return;
    // Stamped before the refill so that the save inside AddSurvivalPlayTimes writes both fields
    // together.
    userData.survivalGameRefreshTime = QKTimeUtils::CurrentTimeMillis();
    // Adding the whole maximum fills up from any count, because the sum is clamped: 1 + 3 becomes
    // 3.
    AddSurvivalPlayTimes(MaxSurvivalPlayTimes);
}

void PlayerService::AddGradeTime(int) {
    userData.mGradeShowTime = SaturatingAdd(userData.mGradeShowTime, 1);
    // The count is never lowered here, so after ChangeGradeState(false) the next showing past the
    // third sets the flag again.
    if (userData.mGradeShowTime >= 3) userData.mGradeFinish = true;
    SaveUserData();
}

void PlayerService::ChangeGradeState(bool state) { StoreUserField(&GMUserData::mGradeFinish, state); }

void PlayerService::ChangeName(std::string_view name) { StoreUserField(&GMUserData::mName, std::string(name)); }

void PlayerService::ChangeIcon(std::string_view icon) { StoreUserField(&GMUserData::mIconUrl, std::string(icon)); }

std::string PlayerService::GetName() const {
    // The fallback text is returned but not stored, so mName stays empty until ChangeName sets it.
    return userData.mName.empty() ? player_detail::LocalizedText("5022") : userData.mName;
}

void PlayerService::RandomTask() {
    // Cleared before any draw, so an unfinished tutorial or an empty task table leaves the player
    // with task 0 rather than the previous one.
    userData.mCurrentTaskCount = 0;
    userData.mCurrentTaskStatus = 0;
    userData.mCurrentTaskID = 0;
    if (userData.isNoviceGuide) {
        const appfw::DataTable<QKTaskInfo>* tasks = Table<QKTaskInfo>();
        const int count = tasks ? tasks->Count() : 0;
        if (count > 0) {
            // The upper bound is exclusive, so the draw gives 1 to the row count, and the task ids
            // must run without gaps from 1. With 20 rows, a draw of 11 becomes 12 and is replaced
            // by one from 1 to 11, which cannot give 12 again.
            int id = engine::Random::Range(0, count) + 1;
            if (id == kExcludedTaskId) id = engine::Random::Range(1, kExcludedTaskId);
            userData.mCurrentTaskID = id;
        } else {
            engine::Log::Error("PlayerService.RandomTask: no task rows; the player runs no task.");
        }
    }
    SaveUserData();
}

void PlayerService::CompleteCurrentTask() { StoreUserField(&GMUserData::mCurrentTaskStatus, 1); }

void PlayerService::UpdateLevelUpReward(int level) { StoreUserField(&GMUserData::mLevelUpReward, level); }

void PlayerService::SetLastTaskUpdateTime(std::string_view time) {
    StoreUserField(&GMUserData::mLastTaskUpdateTime, std::string(time));
}

void PlayerService::SetABTestValue(std::string_view value) {
    StoreUserField(&GMUserData::mABTestValue, std::string(value));
}

void PlayerService::SetLastBoxRewardTime(std::int64_t time) {
    StoreUserField(&GMUserData::mLastGetBoxRewardTime, time);
}

void PlayerService::AddDiamond(int diamond) {
    userData.mDiamond = SaturatingAdd(userData.mDiamond, diamond);
    SaveUserData();
}

void PlayerService::SetOnlineTime() {
    if (!m_HasRecords || !QKTimeUtils::IsNetTime()) return;
    // Must come before the new stamp: once mOnLineTime is now, the date test would hold and
    // yesterday's play time would carry over.
    if (!QKTimeUtils::IsToday(QKTimeUtils::GetDateTimeM(userData.mOnLineTime))) userData.mDayPlayTime = 0.0f;
    userData.mOnLineTime = QKTimeUtils::CurrentTimeMillis();
    SaveUserData();
}

void PlayerService::SetOfflineTime() {
    if (!m_HasRecords) return;
    // Without the network time the old offline stamp stays, but the play time below is still
    // added.
    if (QKTimeUtils::IsNetTime()) userData.mOfflineTime = QKTimeUtils::CurrentTimeMillis();
    // Precedes the save because SetDayPlayTime writes nothing itself.
    SetDayPlayTime();
    SaveUserData();
}

void PlayerService::SetDayPlayTime() {
    const float now = engine::Time::UnscaledTime();
    // Moving the mark after each sample counts every span once: with the mark at 100, a call at
    // 160 adds 60 and one at 190 adds 30. Unscaled time keeps running while the game's time scale
    // is 0.
    userData.mDayPlayTime += now - TimeMark;
    TimeMark = now;
}

namespace {
// IsShowQK is static, so a fresh service instance alone would not clear it; the reset has to.
const bool kResetAdded =
    ProcessStateResets::Add(ResetLayer::Game, "PlayerService", [] { PlayerService::IsShowQK = false; });
}  // namespace

}  // namespace qk::main
