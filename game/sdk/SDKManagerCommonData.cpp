// The SDK manager's start-up and bookkeeping: channel, version code, and the common record's login days,
// registration, daily refresh, one-time markers, coin milestones, ad counters and online minutes.
#include <cmath>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/core/Saturating.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

// Keeps the common record in mData: InitCommonData loads or creates it and brings its login and
// registration fields up to date, and later calls change counters and set markers on it. Markers
// go through SetMarker, which saves at once, while a method that also changes a counter saves
// again itself. Before InitCommonData has run there is no record, and the bookkeeping calls leave
// the data alone.
constexpr double kDayMillis = 24.0 * 60 * 60 * 1000;

bool IsToday(std::int64_t millis) { return QKTimeUtils::IsToday(QKTimeUtils::GetDateTimeM(millis)); }

// The record's counters stop at the ends of their range: a stored count at the limit (edited or
// damaged) must not wrap round to a negative one.
void AddTo(int& counter, int amount) { counter = SaturatingAdd(counter, amount); }

}  // namespace

void SDKManager::InitSDK() {
    // A second run would count another login in loginTimes, which AddOnLineTime reads to recognise
    // the first run.
    if (mInit) return;
    mInit = true;
    InitCommonData();
    GetChannel();
    onLineTime = 0;
}

std::string SDKManager::GetChannel() {
    // An empty answer is not kept, so the platform is asked again on the next call.
    if (mChannel.empty()) {
        if (PlatformComponentBase* platform = GameEntryBase::Platform.Get())
            mChannel = platform->Platform().GetChannel();
        QKDebug::Log("当前渠道：" + mChannel);
    }
    return mChannel;
}

int SDKManager::GetVersionCode() {
    if (mVersionCode <= 0) {
        if (PlatformComponentBase* platform = GameEntryBase::Platform.Get())
            mVersionCode = platform->Platform().GetVersionCode();
    }
    return mVersionCode;
}

void SDKManager::SaveData() {
    if (!mData) return;
    if (!GameEntryBase::Setting) {
        engine::Log::Error("SDKManager.SaveData: no settings component; the common record is not saved.");
        return;
    }
    SavedRecordStore::Save(*GameEntryBase::Setting, Constant::DataKey::CommonData, *mData);
}

void SDKManager::InitCommonData() {
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    CommonData stored;
    const bool read = GameEntryBase::Setting &&
                      SavedRecordStore::Load(*GameEntryBase::Setting, Constant::DataKey::CommonData, stored) ==
                          RecordLoad::Read;
    // A record without a positive refreshTimer counts as never stored and is replaced by a new
    // one.
    mData = read && stored.refreshTimer > 0 ? stored : CommonData::NewRecord(now, now);
    CommonData& data = *mData;
    // Raises loginDay at most once per calendar day, since loginTime then moves to today.
    if (!IsToday(data.loginTime)) {
        AddTo(data.loginDay, 1);
        data.loginTime = now;
    }
    if (data.registerTime <= 0) {
        data.registerTime = now;
        data.sendEventDay = 1;
    } else if (!IsToday(data.registerTime) && data.registerTime < now) {
        // Started days are rounded up: 36 hours after registration gives 1.5, so day 2, while two
        // hours across midnight still give day 1. The stored day is only ever raised here.
        const int days = static_cast<int>(std::ceil(static_cast<double>(now - data.registerTime) / kDayMillis));
        if (data.sendEventDay < days) data.sendEventDay = days;
    }
    AddTo(data.loginTimes, 1);
    CheckTimer();
    SaveData();
}

void SDKManager::CheckTimer() {
    // Changes the record in memory only; the callers save it afterwards.
    if (mData && !IsToday(mData->refreshTimer)) mData->refreshTimer = QKTimeUtils::CurrentTimeMillis();
}

void SDKManager::PassLevel() {
    CheckTimer();
    SaveData();
}

void SDKManager::SetMarker(bool CommonData::*marker) {
    // Returns without saving when the marker is already set, so callers with other changes must
    // call SaveData themselves.
    if (!mData || (*mData).*marker) return;
    (*mData).*marker = true;
    SaveData();
}

void SDKManager::ChangeFirstLoadingState() { SetMarker(&CommonData::firstLoading); }
void SDKManager::FirstEnterBattle() { SetMarker(&CommonData::firstBattle); }
void SDKManager::FirstShowReborn() { SetMarker(&CommonData::firstReborn); }
void SDKManager::FirstShowCounting() { SetMarker(&CommonData::firstCounting); }
void SDKManager::FirstShowHome() { SetMarker(&CommonData::firstHome); }

void SDKManager::RefreshCoinNums(int coins) {
    ParameDict.clear();
    if (!mData) return;
    // Marks only the band the balance is in now: a jump from 300 to 6000 sets first5 and leaves
    // first2 and first4 as they were.
    if (coins < 500) {
        // Relies on the running total, which RefreshAllCoinNums raises, so a balance alone does
        // not set this marker.
        if (mData->allCoins > 0) SetMarker(&CommonData::first1);
    } else if (coins < 1000) {
        SetMarker(&CommonData::first2);
    } else if (coins < 5000) {
        SetMarker(&CommonData::first4);
    } else if (coins < 10000) {
        SetMarker(&CommonData::first5);
    } else if (coins > 49999) {
        SetMarker(&CommonData::first6);
    }
}

void SDKManager::RefreshAllCoinNums(int num) {
    ParameDict.clear();
    if (!mData) return;
    // The parameter num hides the member of the same name, which counts failed dictionary loads.
    AddTo(mData->allCoins, num);
    const int total = mData->allCoins;
    if (total >= 1 && total < 500) SetMarker(&CommonData::firstAll1);
    else if (total >= 500 && total < 1000) SetMarker(&CommonData::firstAll2);
    else if (total >= 1000 && total < 5000) SetMarker(&CommonData::firstAll4);
    else if (total >= 5000 && total < 10000) SetMarker(&CommonData::firstAll5);
    else if (total > 49999) SetMarker(&CommonData::firstAll6);
    // Needed even after a marker call, because the new total must be stored when the marker was
    // already set.
    SaveData();
}

void SDKManager::AddAdNum(AdsType type) {
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::MsgDialogForm)) {
        UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::MsgDialogForm);
    }
    if (type == AdsType::AT_Interstitial) PlayInterstitialAd();
    else if (type == AdsType::AT_RewardVideo) PlayRewardAd();
}

void SDKManager::PlayRewardAd() {
    // Comes before the record check, so a rewarded video delays the automatic interstitial even
    // when there is no record.
    ChangeInterstitiaTime(0);
    if (!mData) return;
    CheckTimer();
    // Must precede PlayerEvent, which compares the new count with exactly 1 and 3.
    AddTo(mData->rewardAdNum, 1);
    PlayerEvent(2);
    // The second ad sets no marker, so without this save its count would stay in memory only.
    SaveData();
}

void SDKManager::PlayInterstitialAd() {
    ChangeInterstitiaTime(0);
    if (!mData) return;
    CheckTimer();
    AddTo(mData->interstitialAdNum, 1);
    PlayerEvent(3);
    SaveData();
}

void SDKManager::PlayerEvent(int type) {
    if (!mData) return;
    const int count = type == 2 ? mData->rewardAdNum : type == 3 ? mData->interstitialAdNum : 0;
    if (type == 2 && count == 1) SetMarker(&CommonData::playRewardAd1);
    else if (type == 2 && count == 3) SetMarker(&CommonData::playRewardAd3);
    else if (type == 3 && count == 1) SetMarker(&CommonData::playInterstitialAd1);
    else if (type == 3 && count == 3) SetMarker(&CommonData::playInterstitialAd3);
}

void SDKManager::AddOnLineTime(int time) {
    // InitCommonData has already counted the current run, so 1 means the first.
    if (!mData || mData->loginTimes > 1) return;
    onLineTime += time;
    // Tests for equality, so the sum has to land on the value: steps of 1 or 5 reach both 10 and
    // 20.
    if (onLineTime == 10) SetMarker(&CommonData::onLine10Min);
    else if (onLineTime == 20) SetMarker(&CommonData::onLine20Min);
}

}  // namespace qk::main
