// The platform component's ads: the lock that lets one full-screen ad run at a time, the callbacks kept
// by place id until the native result, and the configurable ads described by a parameter record.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/platform/AdRecords.h"

namespace qk {

class PlatformInterface;

// Main thread only. Results never come back from a call: the native side sends them later, and they
// are matched to the callback kept under "AD_" + place id (one per place; a new one replaces it).
// Every request has an id that its result carries back: a result of an older request than the
// place's latest (a lost ad answering late, after the lock gave way) is dropped.
class PlatformAds {
public:
    using AdCallback = std::function<void(const QKAdData& result)>;

    float mUnlockShowTime = 30.0f;  // seconds after which the ad lock gives way to the next request

    // The lock (one full-screen ad at a time, IsAdLockType) refuses a request at once with
    // CALL_FALIED unless it has been held mUnlockShowTime seconds; otherwise the callback is stored
    // under "AD_" + placeId, a lock type takes the lock, and the ad is asked for under a new request id.
    void ShowAd(PlatformInterface& bridge, AdsType type, std::string_view placeId, AdCallback callBack, int px,
                int py);
    // A result: shown and clicked are progress and change nothing; the others release the lock of an
    // interstitial, reward or full-screen video and reach the callback. A result of an old request
    // does neither.
    void OnVideoAdReward(const QKAdData& result);
    bool CheckConfigAd(PlatformInterface& bridge, const AdParamStruct& param);
    void ShowConfigAd(PlatformInterface& bridge, const AdParamStruct& param, AdCallback callBack);
    void CloseConfigAd(PlatformInterface& bridge, int type, std::string_view placeId);

    bool IsShowingAd() const { return mIsShowingAd; }
    // Whether the lock is held, after releasing one held mUnlockShowTime seconds or more: its result
    // was lost, and a lost result must not block ads until a restart.
    bool HoldsAdLock();
    void ReleaseAdLock() { mIsShowingAd = false; }
    // Releases the lock when the result answers the request that holds it (or carries no id).
    void ReleaseAdLockFor(const QKAdData& result);
    // Holds the lock from now, for the request `requestId`.
    void TakeAdLock(int requestId = 0);
    // Keeps the callback (an empty one too) under "AD_" + placeId, replacing an earlier one, for a
    // request that sends no id (house ads): a later result with an id for that place is old.
    void StoreAdCallBack(std::string_view placeId, AdCallback callBack);
    // False (logged) for a result of an older request than the latest for its place; a result
    // without an id, from a native side that sends none, is always taken.
    bool AcceptResult(const QKAdData& result) const;
    // The callback stored under "AD_" + the record's place id: removed, then called with the record.
    // Nothing when none is stored.
    void DeliverAdResult(const QKAdData& result);
    // Parses an ad record from a native message; nothing (logged) when it does not read.
    static std::optional<QKAdData> ParseAdData(std::string_view dataStr);

private:
    double AdLockSeconds() const;
    // False when the request is refused (answered already).
    bool PassAdLock(AdsType type, std::string_view placeId, const AdCallback& callBack);
    // Steps 2 and 3 of a request that passed the lock: its id, the callback kept, the lock taken.
    int BeginRequest(AdsType type, std::string_view placeId, AdCallback callBack);

    std::map<std::string, AdCallback, std::less<>> mCallBacks;  // "AD_" + place id
    std::map<std::string, int, std::less<>> mRequestIds;       // "AD_" + place id: its latest request
    int mLastRequestId = 0;
    int mLockRequestId = 0;        // the request that holds the lock
    std::int64_t mShowAdTime = 0;  // Unix ms when the ad lock was taken
    bool mIsShowingAd = false;     // the ad lock
};

}  // namespace qk
