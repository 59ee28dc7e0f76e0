// The ad kinds and the records of the ad calls: the result record every ad callback receives, the
// parameters of a configurable ad, and one entry of the bottom-banner stack.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/CallBackStatus.h"
#include "framework/core/QKModelBase.h"
#include "runtime/appfw/json/JsonMembers.h"

namespace qk {

// The numeric values are what the native side is sent and sends back.
enum class AdsType {
    None = 0,
    AT_Banner_Top = 1,
    AT_Banner_Bottom = 2,
    AT_Interstitial = 3,
    AT_RewardVideo = 4,
    AT_Native = 5,
    AT_FullScreenVideo = 6,
    AT_SplashAd = 7,
    AT_NativeBanner = 8,
    AT_Banner_Native_Top = 9,
    AT_Interstitial_Graphic = 10,
    AT_Interactive = 11,
    AT_Reward_IntVideo = 12,
    AT_Native_Int = 13,
    Cross_Card = 100,
    Cross_Folder = 101,
    Cross_Icon = 102,
    Cross_Icons = 103,
    Cross_Float = 104,
    IA_Icon = 201,
    H5GameIcon = 301,
};

// The enumerator's name ("AT_RewardVideo"), or the number as text for a value outside the list.
std::string AdsTypeName(AdsType type);
std::string CallBackStatusName(CallBackStatus status);

// The full-screen kinds that take the ad lock: interstitial, reward video, full-screen video and
// rewarded interstitial. Banners never do.
bool IsAdLockType(AdsType type);

// The result of an ad call. JSON members as named here; the enumerations travel as their numbers.
// A result without "mStatus" is a failure: callers grant on CALL_SUCCESS, and a broken message must
// never pay out.
class QKAdData : public QKModelBase {
public:
    AdsType mType = AdsType::None;
    CallBackStatus mStatus = CallBackStatus::CALL_FALIED;
    std::string adUnitId;
    std::string adSourceName;
    std::string adSourceId;
    std::string ecpm;
    std::string mPlaceId;
    std::string mErrorCode;
    std::string mErrorMessage;
    // The request this result answers, as the ad call sent it; 0 from a native side that sends none.
    int mRequestId = 0;

    QKAdData() = default;
    QKAdData(AdsType type, std::string placeId, CallBackStatus status)
        : mType(type), mStatus(status), mPlaceId(std::move(placeId)) {}

    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        member("mType", record.mType);
        member("mStatus", record.mStatus);
        member("adUnitId", record.adUnitId);
        member("adSourceName", record.adSourceName);
        member("adSourceId", record.adSourceId);
        member("ecpm", record.ecpm);
        member("mPlaceId", record.mPlaceId);
        member("mErrorCode", record.mErrorCode);
        member("mErrorMessage", record.mErrorMessage);
        member("mRequestId", record.mRequestId);
    }
    friend void ReadJson(appfw::JsonReader& reader, QKAdData& data) { appfw::ReadMembers(reader, data); }
    friend void WriteJson(appfw::OrderedJson& out, const QKAdData& data) { appfw::WriteMembers(out, data); }
};

// What a caller fills to describe a configurable ad.
struct AdParamStruct {
    std::string mCpPlaceId;
    int mType = 0;  // an AdsType value
    int mPosX = 0;
    int mPosY = 0;
    int mValue = 0;
    int mHeight = 0;
    int mWidth = 0;
    int mGameCount = 0;
    int mRoundCount = 0;
    int mStage = 0;
    int mRequestId = 0;  // set by ShowConfigAd; its result carries it back
};

// The record sent to the native configurable-ad calls: the members of AdParamStruct, each call
// copying only the ones it names (the rest stay cleared).
class AdParam : public QKModelBase {
public:
    AdParamStruct Values;

    void Clear() { Values = AdParamStruct{}; }

    template <class Self, class Member>
    static void Members(Self& record, Member&& member) {
        auto& v = record.Values;
        member("mCpPlaceId", v.mCpPlaceId);
        member("mType", v.mType);
        member("mPosX", v.mPosX);
        member("mPosY", v.mPosY);
        member("mValue", v.mValue);
        member("mHeight", v.mHeight);
        member("mWidth", v.mWidth);
        member("mGameCount", v.mGameCount);
        member("mRoundCount", v.mRoundCount);
        member("mStage", v.mStage);
        member("mRequestId", v.mRequestId);
    }
    friend void ReadJson(appfw::JsonReader& reader, AdParam& param) { appfw::ReadMembers(reader, param); }
    friend void WriteJson(appfw::OrderedJson& out, const AdParam& param) { appfw::WriteMembers(out, param); }
};

// One entry of the bottom-banner stack: the form that asked, the banner kind it asked for and the
// kind actually shown (None while nothing is), or a no-banner entry that hides banners under it.
struct QKShowBannerData {
    int UIFormId = 0;
    AdsType TargetAdsType = AdsType::None;
    AdsType ShowAdsType = AdsType::None;
    std::string SceneId;
    int GameCount = 0;
    int RoundCount = 0;
    int Stage = 0;
    bool NotShowBanner = false;
};

}  // namespace qk
