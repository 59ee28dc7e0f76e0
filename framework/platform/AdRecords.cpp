// The ad kinds' and result codes' names for the log lines, and which kinds take the ad lock.
#include "framework/platform/AdRecords.h"

#include <array>
#include <utility>

namespace qk {
namespace {

// Gives ad kinds and result codes their names for log lines, and tells which kinds take the ad
// lock. Both name functions search their own table through one shared lookup, which compares entry
// by entry and falls back to the number. A value outside the list therefore still prints something
// useful: an ad kind of 105 gives "105".
template <class Enum, std::size_t N>
std::string NameOf(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
    for (const auto& [entry, name] : names) {
        if (entry == value) return std::string(name);
    }
    return std::to_string(static_cast<int>(value));
}

// Searched rather than indexed, because the values have gaps, such as from 13 to 100. A new
// enumerator needs a row here and a larger array size; without a row it prints as its number.
constexpr std::array<std::pair<AdsType, std::string_view>, 21> kAdsTypeNames{{
    {AdsType::None, "None"},
    {AdsType::AT_Banner_Top, "AT_Banner_Top"},
    {AdsType::AT_Banner_Bottom, "AT_Banner_Bottom"},
    {AdsType::AT_Interstitial, "AT_Interstitial"},
    {AdsType::AT_RewardVideo, "AT_RewardVideo"},
    {AdsType::AT_Native, "AT_Native"},
    {AdsType::AT_FullScreenVideo, "AT_FullScreenVideo"},
    {AdsType::AT_SplashAd, "AT_SplashAd"},
    {AdsType::AT_NativeBanner, "AT_NativeBanner"},
    {AdsType::AT_Banner_Native_Top, "AT_Banner_Native_Top"},
    {AdsType::AT_Interstitial_Graphic, "AT_Interstitial_Graphic"},
    {AdsType::AT_Interactive, "AT_Interactive"},
    {AdsType::AT_Reward_IntVideo, "AT_Reward_IntVideo"},
    {AdsType::AT_Native_Int, "AT_Native_Int"},
    {AdsType::Cross_Card, "Cross_Card"},
    {AdsType::Cross_Folder, "Cross_Folder"},
    {AdsType::Cross_Icon, "Cross_Icon"},
    {AdsType::Cross_Icons, "Cross_Icons"},
    {AdsType::Cross_Float, "Cross_Float"},
    {AdsType::IA_Icon, "IA_Icon"},
    {AdsType::H5GameIcon, "H5GameIcon"},
}};

// The names repeat the enumerators letter for letter, "CALL_FALIED" included, so a word from a log
// line can be searched for in the code.
constexpr std::array<std::pair<CallBackStatus, std::string_view>, 19> kStatusNames{{
    {CallBackStatus::CALL_SUCCESS, "CALL_SUCCESS"},
    {CallBackStatus::CALL_FALIED, "CALL_FALIED"},
    {CallBackStatus::CALL_SURE, "CALL_SURE"},
    {CallBackStatus::CALL_CANCEL, "CALL_CANCEL"},
    {CallBackStatus::CALL_GO, "CALL_GO"},
    {CallBackStatus::CALL_LOADFALIED, "CALL_LOADFALIED"},
    {CallBackStatus::CALL_ERROR, "CALL_ERROR"},
    {CallBackStatus::CALL_AD_SHOW, "CALL_AD_SHOW"},
    {CallBackStatus::CALL_AD_CLICK, "CALL_AD_CLICK"},
    {CallBackStatus::CALL_AD_LOADED, "CALL_AD_LOADED"},
    {CallBackStatus::CALL_START, "CALL_START"},
    {CallBackStatus::CALL_UPDATE, "CALL_UPDATE"},
    {CallBackStatus::CALL_INVALID, "CALL_INVALID"},
    {CallBackStatus::CALL_SKIPPED, "CALL_SKIPPED"},
    {CallBackStatus::CALL_CLOSE, "CALL_CLOSE"},
    {CallBackStatus::CALL_REQUEST_SHOW, "CALL_REQUEST_SHOW"},
    {CallBackStatus::CALL_Revenue, "CALL_Revenue"},
    {CallBackStatus::CALL_AD_IMPRESSION, "CALL_AD_IMPRESSION"},
    {CallBackStatus::CALL_BILLING_ALREADY_OWNED, "CALL_BILLING_ALREADY_OWNED"},
}};

}  // namespace

std::string AdsTypeName(AdsType type) { return NameOf(kAdsTypeNames, type); }

std::string CallBackStatusName(CallBackStatus status) { return NameOf(kStatusNames, status); }

// Kinds not listed here answer false, including AT_SplashAd and AT_Interstitial_Graphic, and so
// does a number outside the enumeration. A new kind that should take the lock has to be added by
// hand.
bool IsAdLockType(AdsType type) {
    return type == AdsType::AT_Interstitial || type == AdsType::AT_RewardVideo ||
           type == AdsType::AT_FullScreenVideo || type == AdsType::AT_Reward_IntVideo;
}

}  // namespace qk
