// The platform component's bottom-banner stack: one entry per open form that asked for a banner (or for
// none), the banner flags that follow the native status messages, and the two banner place ids.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/platform/AdRecords.h"

namespace qk {

class PlatformAds;
class PlatformInterface;

// Main thread only. The last entry is the one that shows.
class PlatformBannerStack {
public:
    bool DoShowNativeBanner = false;  // a native banner was asked for and has not shown yet
    bool DoShowBanner = false;        // a bottom banner was asked for and has not shown yet
    bool BannerIsShowed = false;
    bool NativeBannerIsShowed = false;
    std::string BannerPlaceId;
    std::string NativeBannerPlaceId;
    std::vector<QKShowBannerData> ShowBannerFormList;

    void SetChangeBannerCpPlaceId(std::string bannerId, std::string nativeId);
    std::string GetBannerCpPlaceId(int adType) const;
    // A form asks for a bottom banner (native or plain, whichever is ready), asks that none show while
    // it is on top, or gives its entry up when it closes.
    void ShowBottomBanner(PlatformAds& ads, PlatformInterface& bridge, int uiFormId, int adType,
                          std::string_view sceneId, int gameCount, int roundCount, int stage);
    void NotShowBanner(PlatformAds& ads, PlatformInterface& bridge, int uiFormId);
    void CloseBottomBanner(PlatformAds& ads, PlatformInterface& bridge, int uiFormId);
    // A native status of a banner: shown or closed changes the flags; a banner that shows while a
    // no-banner entry is on top is closed again.
    void OnBannerStatus(PlatformAds& ads, PlatformInterface& bridge, const QKAdData& status);

private:
    void CloseBanner(PlatformAds& ads, PlatformInterface& bridge, AdsType type);
    void ShowBanner(PlatformAds& ads, PlatformInterface& bridge, AdsType type, const QKShowBannerData& entry);
    AdParamStruct BannerParam(AdsType type, const QKShowBannerData& entry) const;
};

}  // namespace qk
