// The bottom-banner stack kept per open form, over the configurable ads.
#include "framework/platform/PlatformBannerStack.h"

#include "framework/core/QKDebug.h"
#include "framework/platform/PlatformAds.h"

namespace qk {

void PlatformBannerStack::SetChangeBannerCpPlaceId(std::string bannerId, std::string nativeId) {
    BannerPlaceId = std::move(bannerId);
    NativeBannerPlaceId = std::move(nativeId);
}

// A type that is neither of the two banner kinds has no place id here and gets an empty text.
std::string PlatformBannerStack::GetBannerCpPlaceId(int adType) const {
    if (adType == static_cast<int>(AdsType::AT_NativeBanner)) return NativeBannerPlaceId;
    if (adType == static_cast<int>(AdsType::AT_Banner_Bottom)) return BannerPlaceId;
    return {};
}

// The place id follows the type passed in, not the entry's own target, so one entry can be turned
// into parameters for both kinds when they are compared.
AdParamStruct PlatformBannerStack::BannerParam(AdsType type, const QKShowBannerData& entry) const {
    AdParamStruct param;
    param.mType = static_cast<int>(type);
    param.mCpPlaceId = GetBannerCpPlaceId(param.mType);
    param.mGameCount = entry.GameCount;
    param.mRoundCount = entry.RoundCount;
    param.mStage = entry.Stage;
    return param;
}

void PlatformBannerStack::ShowBanner(PlatformAds& ads, PlatformInterface& bridge, AdsType type,
                                     const QKShowBannerData& entry) {
    // The flag marks the request as pending until OnBannerStatus hears that this kind was shown or
    // closed. No callback is passed below, because the flags follow those status messages.
    if (type == AdsType::AT_NativeBanner) DoShowNativeBanner = true;
    else DoShowBanner = true;
    ads.ShowConfigAd(bridge, BannerParam(type, entry), nullptr);
}

void PlatformBannerStack::CloseBanner(PlatformAds& ads, PlatformInterface& bridge, AdsType type) {
    // None stands for "nothing to close", which is what the callers pass for an empty stack.
    if (type == AdsType::None) return;
    ads.CloseConfigAd(bridge, static_cast<int>(type), GetBannerCpPlaceId(static_cast<int>(type)));
}

// Picks the kind of banner, swaps it with the one on show only if the kind differs, then pushes
// the entry. The top entry must be read before the push, since it tells what is showing now.
void PlatformBannerStack::ShowBottomBanner(PlatformAds& ads, PlatformInterface& bridge, int uiFormId, int adType,
                                           std::string_view sceneId, int gameCount, int roundCount, int stage) {
    QKShowBannerData entry;
    entry.UIFormId = uiFormId;
    entry.SceneId = std::string(sceneId);
    entry.TargetAdsType = static_cast<AdsType>(adType);
    entry.GameCount = gameCount;
    entry.RoundCount = roundCount;
    entry.Stage = stage;
    // Both kinds are checked every time, because the choice below depends on how the two answers
    // compare.
    const bool bottomReady = ads.CheckConfigAd(bridge, BannerParam(AdsType::AT_Banner_Bottom, entry));
    const bool nativeReady = ads.CheckConfigAd(bridge, BannerParam(AdsType::AT_NativeBanner, entry));
    // The kind asked for, unless only the other one is ready.
    AdsType chosen = AdsType::AT_Banner_Bottom;
    if (entry.TargetAdsType == AdsType::AT_NativeBanner) {
        // With native asked for, only "bottom ready, native not" switches to the plain banner.
        // Both ready, or neither, keeps native, so the request still goes out for the kind asked
        // for.
        chosen = bottomReady && !nativeReady ? AdsType::AT_Banner_Bottom : AdsType::AT_NativeBanner;
    } else {
        // Every target other than native lands here and is treated as a wish for the plain banner,
        // with the same rule mirrored.
        chosen = nativeReady && !bottomReady ? AdsType::AT_NativeBanner : AdsType::AT_Banner_Bottom;
    }
    const AdsType topShows = ShowBannerFormList.empty() ? AdsType::None : ShowBannerFormList.back().ShowAdsType;
    // When the form below already shows this kind, the banner stays up and only the entry is
    // added. Otherwise the old one is closed before the new one is asked for.
    if (chosen != topShows) {
        CloseBanner(ads, bridge, topShows);
        ShowBanner(ads, bridge, chosen, entry);
    }
    // The kind really chosen is kept beside the kind asked for. Later closes need the first, and
    // the return to this form uses the second.
    entry.ShowAdsType = chosen;
    ShowBannerFormList.push_back(std::move(entry));
}

// Closes what the top entry shows, then pushes an entry that forbids banners until its form
// closes.
void PlatformBannerStack::NotShowBanner(PlatformAds& ads, PlatformInterface& bridge, int uiFormId) {
    const AdsType topShows = ShowBannerFormList.empty() ? AdsType::None : ShowBannerFormList.back().ShowAdsType;
    CloseBanner(ads, bridge, topShows);
    // The native messages may report a banner on show that the top entry does not record. The
    // flags catch it, and the comparison avoids closing the same kind twice.
    if (NativeBannerIsShowed && topShows != AdsType::AT_NativeBanner) {
        QKDebug::Log("Close banner by is not show banner");
        CloseBanner(ads, bridge, AdsType::AT_NativeBanner);
    }
    if (BannerIsShowed && topShows != AdsType::AT_Banner_Bottom) {
        QKDebug::Log("Close banner by is not show banner");
        CloseBanner(ads, bridge, AdsType::AT_Banner_Bottom);
    }
    QKShowBannerData entry;
    entry.UIFormId = uiFormId;
    entry.NotShowBanner = true;
    ShowBannerFormList.push_back(std::move(entry));
}

void PlatformBannerStack::CloseBottomBanner(PlatformAds& ads, PlatformInterface& bridge, int uiFormId) {
    if (ShowBannerFormList.empty()) {
        QKDebug::Log("Not had show banner list");
        return;
    }
    // Only the form on top can give up its entry. A close from a form further down is logged and
    // leaves the stack as it was.
    if (ShowBannerFormList.back().UIFormId != uiFormId) {
        QKDebug::LogD("last Formid is not same lastData.UIFormId: {0}  uiFormId: {1}",
                      ShowBannerFormList.back().UIFormId, uiFormId);
        return;
    }
    // Taken out before the pop, which destroys the element, because its kind is still needed
    // below.
    const QKShowBannerData popped = std::move(ShowBannerFormList.back());
    ShowBannerFormList.pop_back();
    if (!popped.NotShowBanner) CloseBanner(ads, bridge, popped.ShowAdsType);
    if (ShowBannerFormList.empty()) return;
    // A reference, so that the kind set at the end is written to the entry in the stack and not to
    // a copy.
    QKShowBannerData& lower = ShowBannerFormList.back();
    if (lower.NotShowBanner || lower.TargetAdsType == popped.ShowAdsType) return;
    // The check also asks the SDK to get that banner ready; it shows once it is.
    ads.CheckConfigAd(bridge, BannerParam(lower.TargetAdsType, lower));
    // The form coming back gets the kind it first asked for, even if the other was chosen when it
    // opened: a form that wanted native but got the plain banner now asks for native.
    ShowBanner(ads, bridge, lower.TargetAdsType, lower);
    lower.ShowAdsType = lower.TargetAdsType;
}

// Only shown and closed matter here; other statuses leave flags and stack alone.
void PlatformBannerStack::OnBannerStatus(PlatformAds& ads, PlatformInterface& bridge, const QKAdData& status) {
    if (status.mStatus == CallBackStatus::CALL_AD_SHOW) {
        if (status.mType == AdsType::AT_NativeBanner) {
            DoShowNativeBanner = false;
            NativeBannerIsShowed = true;
        } else if (status.mType == AdsType::AT_Banner_Bottom) {
            DoShowBanner = false;
            BannerIsShowed = true;
        } else {
            // Other ad types leave before the check below, so a no-banner entry never closes an ad
            // that is not a banner.
            return;
        }
        // A banner asked for earlier can show after a form has forbidden banners. It is closed by
        // the kind the message names, and its shown flag stays set until the close message
        // arrives.
        if (!ShowBannerFormList.empty() && ShowBannerFormList.back().NotShowBanner) {
            QKDebug::Log("Close banner by is not show banner");
            CloseBanner(ads, bridge, status.mType);
        }
    } else if (status.mStatus == CallBackStatus::CALL_CLOSE) {
        if (status.mType == AdsType::AT_NativeBanner) {
            // A close also ends a pending request, so the flag does not wait for a banner that
            // will not show.
            DoShowNativeBanner = false;
            NativeBannerIsShowed = false;
        } else if (status.mType == AdsType::AT_Banner_Bottom) {
            DoShowBanner = false;
            BannerIsShowed = false;
        }
    }
}

}  // namespace qk
