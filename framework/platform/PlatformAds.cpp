// The ad lock in front of every full-screen ad, the callbacks stored by place id, and the
// configurable ads.
#include "framework/platform/PlatformAds.h"

#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/platform/PlatformInterface.h"
#include "runtime/engine/core/Log.h"

namespace qk {
namespace {

// Both maps use this key, so a place's callback and its latest request id are found under the same
// text: "home" gives "AD_home".
std::string AdKey(std::string_view placeId) { return "AD_" + std::string(placeId); }

std::string ParamJson(const AdParam& param) { return QKModelBase::Serialization(param); }

}  // namespace

// ---- The lock and the callbacks.

double PlatformAds::AdLockSeconds() const {
    // The cast comes before the division to keep fractions: a lock taken at 10000 ms and read at
    // 42500 ms gives 32.5 seconds.
    return static_cast<double>(QKTimeUtils::CurrentTimeMillis() - mShowAdTime) / 1000.0;
}

// Asking can change the state: with the limit at 30, a lock 29.9 seconds old is still held, while
// one 30.0 seconds old is released here and reported as free.
bool PlatformAds::HoldsAdLock() {
    if (!mIsShowingAd) return false;
    const double elapsed = AdLockSeconds();
    // A zero time means no start was recorded; the elapsed time would then count from 1970 and
    // pass the limit at once.
    if (mShowAdTime > 0 && elapsed >= mUnlockShowTime) {
        QKDebug::Log("广告已加锁！超过" + std::to_string(mUnlockShowTime) +
                     "秒了，强制解锁! 已加锁时间:" + std::to_string(elapsed));
        ReleaseAdLock();
        return false;
    }
    return true;
}

// Types outside the lock pass without looking at it. The callback is taken by reference so that a
// caller whose request passes can still move it into the map.
bool PlatformAds::PassAdLock(AdsType type, std::string_view placeId, const AdCallback& callBack) {
    if (!IsAdLockType(type) || !HoldsAdLock()) return true;
    QKDebug::Log("广告已加锁！已加锁时间:" + std::to_string(AdLockSeconds()));
    // The refused caller is answered inside its own call, before anything is stored, so the
    // running ad's callback and request id stay untouched.
    if (callBack) callBack(QKAdData(type, std::string(placeId), CallBackStatus::CALL_FALIED));
    return false;
}

// BeginRequest hands out ids from 1 up, so the stored 0 matches no numbered result; AcceptResult
// then drops a late one for this place.
void PlatformAds::StoreAdCallBack(std::string_view placeId, AdCallback callBack) {
    mCallBacks.insert_or_assign(AdKey(placeId), std::move(callBack));
    mRequestIds.insert_or_assign(AdKey(placeId), 0);
}

void PlatformAds::TakeAdLock(int requestId) {
    mIsShowingAd = true;
    mLockRequestId = requestId;
    mShowAdTime = QKTimeUtils::CurrentTimeMillis();
}

// If request 4 lost the lock to the time limit and request 5 now holds it, a late result of 4 must
// not free the lock under 5.
void PlatformAds::ReleaseAdLockFor(const QKAdData& result) {
    if (result.mRequestId == 0 || result.mRequestId == mLockRequestId) ReleaseAdLock();
}

bool PlatformAds::AcceptResult(const QKAdData& result) const {
    if (result.mRequestId == 0) return true;
    const auto latest = mRequestIds.find(AdKey(result.mPlaceId));
    // Only the latest id of the place counts: after requests 4 and 7 for one place, a result with
    // 7 passes and one with 4 is logged and dropped.
    if (latest != mRequestIds.end() && latest->second == result.mRequestId) return true;
    engine::Log::Info("Ad result of an old request dropped: " + AdsTypeName(result.mType) + " '" + result.mPlaceId +
                 "' request " + std::to_string(result.mRequestId) + ", latest " +
                 std::to_string(latest == mRequestIds.end() ? 0 : latest->second));
    return false;
}

int PlatformAds::BeginRequest(AdsType type, std::string_view placeId, AdCallback callBack) {
    // Incrementing first makes the first id 1, which keeps 0 free to mean "no id".
    const int requestId = ++mLastRequestId;
    // An empty callback leaves the place's stored one alone, unlike StoreAdCallBack, which
    // overwrites it.
    if (callBack) mCallBacks.insert_or_assign(AdKey(placeId), std::move(callBack));
    mRequestIds.insert_or_assign(AdKey(placeId), requestId);
    if (IsAdLockType(type)) TakeAdLock(requestId);
    return requestId;
}

void PlatformAds::DeliverAdResult(const QKAdData& result) {
    const auto found = mCallBacks.find(AdKey(result.mPlaceId));
    if (found == mCallBacks.end()) return;
    // Moved out and erased before the call, so the callback may ask for another ad at the same
    // place and store a new callback without it being erased afterwards.
    AdCallback callBack = std::move(found->second);
    mCallBacks.erase(found);
    if (callBack) callBack(result);
}

std::optional<QKAdData> PlatformAds::ParseAdData(std::string_view dataStr) {
    return QKModelBase::Create<QKAdData>(dataStr);
}

// ---- Plain ads.

void PlatformAds::ShowAd(PlatformInterface& bridge, AdsType type, std::string_view placeId, AdCallback callBack,
                         int px, int py) {
    if (!PassAdLock(type, placeId, callBack)) return;
    // The id, callback and lock are in place before the native side hears of the request, so its
    // result finds them.
    const int requestId = BeginRequest(type, placeId, std::move(callBack));
    bridge.ShowAd(type, placeId, px, py, requestId);
}

void PlatformAds::OnVideoAdReward(const QKAdData& result) {
    if (result.mStatus == CallBackStatus::CALL_AD_SHOW || result.mStatus == CallBackStatus::CALL_AD_CLICK) return;
    if (!AcceptResult(result)) return;
    // A rewarded interstitial keeps the lock until the time limit lets the next request through.
    if (result.mType == AdsType::AT_Interstitial || result.mType == AdsType::AT_RewardVideo ||
        result.mType == AdsType::AT_FullScreenVideo) {
        // Released before delivery, so a callback that asks for the next ad at once is not refused
        // by its own finished one.
        ReleaseAdLockFor(result);
    }
    DeliverAdResult(result);
}

// ---- Configurable ads.

bool PlatformAds::CheckConfigAd(PlatformInterface& bridge, const AdParamStruct& param) {
    // A check starts no request, so the request id is not copied and no lock or callback is
    // touched.
    AdParam record;
    record.Values.mType = param.mType;
    record.Values.mCpPlaceId = param.mCpPlaceId;
    record.Values.mValue = param.mValue;
    record.Values.mGameCount = param.mGameCount;
    record.Values.mRoundCount = param.mRoundCount;
    record.Values.mStage = param.mStage;
    return bridge.CheckConfigAd(ParamJson(record));
}

void PlatformAds::ShowConfigAd(PlatformInterface& bridge, const AdParamStruct& param, AdCallback callBack) {
    const auto type = static_cast<AdsType>(param.mType);
    if (!PassAdLock(type, param.mCpPlaceId, callBack)) return;
    AdParam record;
    record.Values = param;
    // Replaces whatever id the caller's record held; the native side must return this one for the
    // result to be accepted.
    record.Values.mRequestId = BeginRequest(type, param.mCpPlaceId, std::move(callBack));
    bridge.ShowConfigAd(ParamJson(record));
}

void PlatformAds::CloseConfigAd(PlatformInterface& bridge, int type, std::string_view placeId) {
    // Type and place id are enough to name the ad to close. The ad lock and the stored callback
    // are left as they are.
    AdParam record;
    record.Values.mType = type;
    record.Values.mCpPlaceId = std::string(placeId);
    bridge.CloseConfigAd(ParamJson(record));
}

}  // namespace qk
