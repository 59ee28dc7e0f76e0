// The SDK manager's ad placements: the rewarded video with its fallbacks, the automatic interstitial
// and its cooldown, the splash ad.
#include <chrono>
#include <cstdio>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/SdkServices.h"
#include "game/ui/UIManager.h"

namespace qk::main {
namespace {

// Ad requests pass down a chain of outlets: the first one that takes a request keeps the callback
// and the rest are not asked. The cooldown is a single stamp, mCurrCDTime, which the automatic
// interstitial checks and restarts, and which the counted ad results elsewhere in the class
// restart too.
constexpr float kRewardFailedTipSeconds = 2.0f;

// "yyyy-MM-dd HH:mm:ss" of a stamp in UTC+8.
std::string WallClockText(std::int64_t millis) { return QKTimeUtils::FormatDateTime(QKTimeUtils::GetDateTimeM(millis)); }

}  // namespace

void SDKManager::ShowRewardAd(std::string_view placeId, PlatformComponentBase::AdCallback callBack) {
    const SdkServices& houseAds = SdkServices::Instance();
    // Passed without std::move, because after a refusal the steps below still need the callback.
    if (houseAds.CheckLandAdRewardStatus && houseAds.CheckLandAdRewardStatus(placeId, callBack)) return;
    PlatformComponentBase* platform = GameEntryBase::Platform.Get();
    if (platform && platform->Platform().CheckAd(AdsType::AT_RewardVideo, placeId)) {
        platform->ShowAd(AdsType::AT_RewardVideo, placeId, std::move(callBack));
        return;
    }
    QKDebug::Log("当前激励广告未刷新，无法播放,转为线下广告");
    if (houseAds.ShowHouseReward && houseAds.ShowHouseReward(placeId, callBack)) return;
    if (callBack) callBack(QKAdData(AdsType::AT_RewardVideo, std::string(placeId), CallBackStatus::CALL_FALIED));
    UIManager::ShowTip(MsgDialogData(RewardFailedTipTextId, "", kRewardFailedTipSeconds));
}

void SDKManager::ShowInterstitialAd() {
    // An unset stamp starts the cooldown instead of showing: with now = 1000000 the stamp becomes
    // 1045000, so this same call returns on the next line.
    if (mCurrCDTime <= 0) ChangeInterstitiaTime(0);
    if (QKTimeUtils::CurrentTimeMillis() < mCurrCDTime || !mAllowShowIntAd) return;
    ChangeInterstitiaTime(0);
    ShowInterstitialAd("cp01", nullptr);
}

void SDKManager::ShowInterstitialAd(std::string_view, const std::function<void()>& callBack) {
    if (callBack) callBack();
}

void SDKManager::ChangeInterstitiaTime(std::int64_t time) {
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    // With 10000 ms left, time = 5000 moves the end to now + 15000; once the cooldown has ended,
    // the same call gives now + 5000.
    if (time <= 0) mCurrCDTime = now + InterstitialCooldownMillis;
    else if (mCurrCDTime < now) mCurrCDTime = now + time;
    else mCurrCDTime += time;
    QKDebug::Log("---延迟一次插屏时间，当前时间：" + WallClockText(now) + "，目标时间：" + WallClockText(mCurrCDTime));
}

void SDKManager::ShowSplashAd() {
    if (PlatformComponentBase* platform = GameEntryBase::Platform.Get()) {
        platform->ShowAd(AdsType::AT_SplashAd, "kp01", nullptr);
    }
}

}  // namespace qk::main
