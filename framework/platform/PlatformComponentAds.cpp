// The platform component's ads: the ad lock in front of every full-screen ad, the callbacks stored by
// place id, the configurable ads, and the bottom-banner stack kept per open form.
#include "framework/platform/PlatformComponentBase.h"

#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"

namespace qk {
namespace {

// Guards full-screen ads with a time-limited lock, routes ad results to callbacks stored by place
// id, and keeps the bottom banner in step with a stack of open forms. A request passes the lock
// check, stores its callback, takes the lock and then goes to the bridge. Its result comes back as
// JSON through OnVideoAdReward, which frees the lock for most full-screen kinds and runs the
// callback. Banners go through the configurable-ad calls without a callback, and AdStatusListen
// updates their flags. Forms must close in the reverse order of opening, because only the top
// entry can be popped.
std::string AdKey(std::string_view placeId) { return "AD_" + std::string(placeId); }

std::string ParamJson(const AdParam& param) { return QKModelBase::Serialization(param); }

}  // namespace

// ---- The lock and the callbacks.

double PlatformComponentBase::AdLockSeconds() const {
    // Milliseconds to seconds with the fraction kept: 2500 ms gives 2.5. The figure means
    // something only after TakeAdLock has set the start time.
    return static_cast<double>(QKTimeUtils::CurrentTimeMillis() - mShowAdTime) / 1000.0;
}

// Not a pure query: expiry is checked here and nowhere on a timer, so an outdated lock is released
// by the next request that asks.
bool PlatformComponentBase::HoldsAdLock() {
    if (!mIsShowingAd) return false;
    const double elapsed = AdLockSeconds();
    // The limit itself counts as expired: with mUnlockShowTime at 60, a lock aged 59.9 seconds
    // holds and one aged 60.0 is released. Without this way out, an ad whose result never arrives
    // would block later full-screen ads for good.
    if (mShowAdTime > 0 && elapsed >= mUnlockShowTime) {
        QKDebug::Log("广告已加锁！超过" + std::to_string(mUnlockShowTime) +
                     "秒了，强制解锁! 已加锁时间:" + std::to_string(elapsed));
        ReleaseAdLock();
        return false;
    }
    return true;
}

bool PlatformComponentBase::PassAdLock(AdsType type, std::string_view placeId, const AdCallback& callBack) {
    // Kinds that need no lock pass first, without looking at the lock or expiring it.
    if (!IsAdLockType(type) || !HoldsAdLock()) return true;
    QKDebug::Log("广告已加锁！已加锁时间:" + std::to_string(AdLockSeconds()));
    // A refusal is answered at once, inside the caller's request, and the callback is not stored.
    // The callback of the ad already showing therefore stays in place, even under the same place
    // id.
    if (callBack) callBack(QKAdData(type, std::string(placeId), CallBackStatus::CALL_FALIED));
    return false;
}

void PlatformComponentBase::StoreAdCallBack(std::string_view placeId, AdCallback callBack) {
    mCallBacks.insert_or_assign(AdKey(placeId), std::move(callBack));
}

void PlatformComponentBase::TakeAdLock() {
    mIsShowingAd = true;
    mShowAdTime = QKTimeUtils::CurrentTimeMillis();
}

// Hands a result to its callback at most once. A result whose place id has no stored callback is
// dropped silently, which also covers a second result for the same ad.
void PlatformComponentBase::DeliverAdResult(const QKAdData& result) {
    const auto found = mCallBacks.find(AdKey(result.mPlaceId));
    if (found == mCallBacks.end()) return;
    // Moved out before the erase, which destroys the map's element; the local copy then stays
    // valid whatever the callback does to mCallBacks.
    AdCallback callBack = std::move(found->second);
    mCallBacks.erase(found);
    if (callBack) callBack(result);
}

std::optional<QKAdData> PlatformComponentBase::ParseAdData(std::string_view dataStr) {
    return QKModelBase::Create<QKAdData>(dataStr);
}

// ---- Plain ads.

void PlatformComponentBase::ShowAd(AdsType type, std::string_view placeId, AdCallback callBack, int px, int py) {
    // The lock check comes before the store; the other way round, a refused request would
    // overwrite the callback of the ad still showing.
    if (!PassAdLock(type, placeId, callBack)) return;
    // Storing moves the callback away, so it must not be used below. An empty one is not stored
    // and leaves an earlier entry for this place as it was.
    if (callBack) StoreAdCallBack(placeId, std::move(callBack));
    if (IsAdLockType(type)) TakeAdLock();
    Platform().ShowAd(type, placeId, px, py);
}

void PlatformComponentBase::AdStatusListen(std::string_view dataStr) {
    const std::optional<QKAdData> data = ParseAdData(dataStr);
    if (!data) return;
    if (data->mStatus == CallBackStatus::CALL_AD_SHOW) {
        if (data->mType == AdsType::AT_NativeBanner) {
            DoShowNativeBanner = false;
            NativeBannerIsShowed = true;
        } else if (data->mType == AdsType::AT_Banner_Bottom) {
            DoShowBanner = false;
            BannerIsShowed = true;
        } else {
            // Other ad kinds have no banner flags and must not reach the stack check below.
            return;
        }
        // A banner can appear after a form that wants none has opened, since showing is only
        // confirmed by this message. It is then closed as soon as it reports itself.
        if (!ShowBannerFormList.empty() && ShowBannerFormList.back().NotShowBanner) {
            QKDebug::Log("Close banner by is not show banner");
            CloseBanner(data->mType);
        }
    } else if (data->mStatus == CallBackStatus::CALL_CLOSE) {
        if (data->mType == AdsType::AT_NativeBanner) {
            DoShowNativeBanner = false;
            NativeBannerIsShowed = false;
        } else if (data->mType == AdsType::AT_Banner_Bottom) {
            DoShowBanner = false;
            BannerIsShowed = false;
        }
    }
}

void PlatformComponentBase::OnVideoAdReward(std::string_view dataStr) {
    const std::optional<QKAdData> data = ParseAdData(dataStr);
    // Show and click are progress, not an outcome; delivering them would use up the callback
    // before the real result.
    if (!data || data->mStatus == CallBackStatus::CALL_AD_SHOW || data->mStatus == CallBackStatus::CALL_AD_CLICK) {
        return;
    }
    // A rewarded interstitial keeps the lock until the time limit lets the next request through.
    if (data->mType == AdsType::AT_Interstitial || data->mType == AdsType::AT_RewardVideo ||
        data->mType == AdsType::AT_FullScreenVideo) {
        ReleaseAdLock();
    }
    // Delivered after the release, so a callback may request the next full-screen ad straight away
    // without being refused.
    DeliverAdResult(*data);
}

// ---- Configurable ads.

bool PlatformComponentBase::CheckConfigAd(const AdParamStruct& param) {
    AdParam record;
    record.Values.mType = param.mType;
    record.Values.mCpPlaceId = param.mCpPlaceId;
    record.Values.mValue = param.mValue;
    record.Values.mGameCount = param.mGameCount;
    record.Values.mRoundCount = param.mRoundCount;
    record.Values.mStage = param.mStage;
    return Platform().CheckConfigAd(ParamJson(record));
}

// Follows the same order as ShowAd: check, store, lock, then request. The kind arrives as a number
// and is cast so that the lock rules apply to it.
void PlatformComponentBase::ShowConfigAd(const AdParamStruct& param, AdCallback callBack) {
    const auto type = static_cast<AdsType>(param.mType);
    if (!PassAdLock(type, param.mCpPlaceId, callBack)) return;
    if (callBack) StoreAdCallBack(param.mCpPlaceId, std::move(callBack));
    if (IsAdLockType(type)) TakeAdLock();
    AdParam record;
    record.Values = param;
    Platform().ShowConfigAd(ParamJson(record));
}

// Type and place id identify the ad; the other fields keep their defaults. Neither the lock nor a
// stored callback is touched.
void PlatformComponentBase::CloseConfigAd(int type, std::string_view placeId) {
    AdParam record;
    record.Values.mType = type;
    record.Values.mCpPlaceId = std::string(placeId);
    Platform().CloseConfigAd(ParamJson(record));
}

// ---- The banner stack.

void PlatformComponentBase::SetChangeBannerCpPlaceId(std::string bannerId, std::string nativeId) {
    // CloseBanner looks the id up when it closes, so change the ids while no banner is up, or the
    // close request will name the new id instead of the one shown.
    BannerPlaceId = std::move(bannerId);
    NativeBannerPlaceId = std::move(nativeId);
}

std::string PlatformComponentBase::GetBannerCpPlaceId(int adType) const {
    if (adType == static_cast<int>(AdsType::AT_NativeBanner)) return NativeBannerPlaceId;
    if (adType == static_cast<int>(AdsType::AT_Banner_Bottom)) return BannerPlaceId;
    return {};
}

AdParamStruct PlatformComponentBase::BannerParam(AdsType type, const QKShowBannerData& entry) const {
    AdParamStruct param;
    param.mType = static_cast<int>(type);
    param.mCpPlaceId = GetBannerCpPlaceId(param.mType);
    param.mGameCount = entry.GameCount;
    param.mRoundCount = entry.RoundCount;
    param.mStage = entry.Stage;
    return param;
}

bool PlatformComponentBase::IsBannerReady(AdsType type, const QKShowBannerData& entry) {
    return CheckConfigAd(BannerParam(type, entry));
}

void PlatformComponentBase::ShowBanner(AdsType type, const QKShowBannerData& entry) {
    // Marks a request under way; the flag drops when AdStatusListen hears that the banner was
    // shown or closed.
    if (type == AdsType::AT_NativeBanner) DoShowNativeBanner = true;
    else DoShowBanner = true;
    ShowConfigAd(BannerParam(type, entry), nullptr);
}

void PlatformComponentBase::CloseBanner(AdsType type) {
    // None stands for an empty stack, which lets callers pass the top kind without checking it.
    if (type == AdsType::None) return;
    CloseConfigAd(static_cast<int>(type), GetBannerCpPlaceId(static_cast<int>(type)));
}

void PlatformComponentBase::ShowBottomBanner(int uiFormId, int adType, std::string_view sceneId, int gameCount,
                                             int roundCount, int stage) {
    QKShowBannerData entry;
    entry.UIFormId = uiFormId;
    entry.SceneId = std::string(sceneId);
    entry.TargetAdsType = static_cast<AdsType>(adType);
    entry.GameCount = gameCount;
    entry.RoundCount = roundCount;
    entry.Stage = stage;
    const bool bottomReady = IsBannerReady(AdsType::AT_Banner_Bottom, entry);
    const bool nativeReady = IsBannerReady(AdsType::AT_NativeBanner, entry);
    // The kind asked for, unless only the other one is ready.
    AdsType chosen = AdsType::AT_Banner_Bottom;
    if (entry.TargetAdsType == AdsType::AT_NativeBanner) {
        // With native asked for: only bottom ready gives bottom; both ready, or neither, gives
        // native. The other branch mirrors this.
        chosen = bottomReady && !nativeReady ? AdsType::AT_Banner_Bottom : AdsType::AT_NativeBanner;
    } else {
        chosen = nativeReady && !bottomReady ? AdsType::AT_NativeBanner : AdsType::AT_Banner_Bottom;
    }
    const AdsType topShows = ShowBannerFormList.empty() ? AdsType::None : ShowBannerFormList.back().ShowAdsType;
    // When the form below already shows the chosen kind, the banner is left running and only the
    // new entry is pushed, which avoids a needless reload.
    if (chosen != topShows) {
        CloseBanner(topShows);
        ShowBanner(chosen, entry);
    }
    // TargetAdsType keeps what the form asked for and ShowAdsType what it got; CloseBottomBanner
    // needs both to decide what to close and what to bring back.
    entry.ShowAdsType = chosen;
    ShowBannerFormList.push_back(std::move(entry));
}

void PlatformComponentBase::NotShowBanner(int uiFormId) {
    const AdsType topShows = ShowBannerFormList.empty() ? AdsType::None : ShowBannerFormList.back().ShowAdsType;
    CloseBanner(topShows);
    // The flags catch a banner that is on screen though the top entry doesn't name it; the kind
    // closed just above is skipped.
    if (NativeBannerIsShowed && topShows != AdsType::AT_NativeBanner) {
        QKDebug::Log("Close banner by is not show banner");
        CloseBanner(AdsType::AT_NativeBanner);
    }
    if (BannerIsShowed && topShows != AdsType::AT_Banner_Bottom) {
        QKDebug::Log("Close banner by is not show banner");
        CloseBanner(AdsType::AT_Banner_Bottom);
    }
    QKShowBannerData entry;
    entry.UIFormId = uiFormId;
    // The marker stays on the stack until this form closes, and AdStatusListen reads it to shut
    // banners that turn up late.
    entry.NotShowBanner = true;
    ShowBannerFormList.push_back(std::move(entry));
}

void PlatformComponentBase::CloseBottomBanner(int uiFormId) {
    if (ShowBannerFormList.empty()) {
        QKDebug::Log("Not had show banner list");
        return;
    }
    // A form that is not on top is ignored and its entry stays, so closing out of order changes
    // nothing.
    if (ShowBannerFormList.back().UIFormId != uiFormId) {
        QKDebug::LogD("last Formid is not same lastData.UIFormId: {0}  uiFormId: {1}",
                      ShowBannerFormList.back().UIFormId, uiFormId);
        return;
    }
    // Taken out before pop_back destroys the element, because its kind is still needed below.
    const QKShowBannerData popped = std::move(ShowBannerFormList.back());
    ShowBannerFormList.pop_back();
    if (!popped.NotShowBanner) CloseBanner(popped.ShowAdsType);
    if (ShowBannerFormList.empty()) return;
    QKShowBannerData& lower = ShowBannerFormList.back();
    if (lower.NotShowBanner || lower.TargetAdsType == popped.ShowAdsType) return;
    // The check also asks the SDK to get that banner ready; it shows once it is.
    IsBannerReady(lower.TargetAdsType, lower);
    ShowBanner(lower.TargetAdsType, lower);
    // Records the kind now requested for this form, so that a later close or comparison works on
    // it rather than on an earlier substitute.
    lower.ShowAdsType = lower.TargetAdsType;
}

}  // namespace qk
