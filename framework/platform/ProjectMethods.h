// The methods of the game's own native class that the game calls by name: the only names the bridge
// forwards, so that no text from elsewhere ever picks a native method.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace qk::ProjectMethod {

// Called for their effect (CustomProjectMethod); each takes one text.
inline constexpr std::string_view SetSplashAdRemoveTemp = "SetSplashAdRemoveTemp";  // "1" or "0"
inline constexpr std::string_view SetSplashAdRemove = "SetSplashAdRemove";          // "1" or "0"
inline constexpr std::string_view BannerShow = "BannerShow";                        // "bn01"
inline constexpr std::string_view BannerClose = "BannerClose";                      // "bn01"
inline constexpr std::string_view ShowLandAd = "showLandAd";                        // "<ad type>|<place id>"
inline constexpr std::string_view CloseLandAd = "closeLandAd";                      // "<ad type>"
inline constexpr std::string_view StartActivity = "StartActivity";                  // "<ad type>#<place id>#<index>"
inline constexpr std::string_view SendVatuEvent = "sendVatuEvent";                  // "<event>|<parameter JSON>"
inline constexpr std::string_view SendPivraEvent = "sendPivraEvent";                // "<event>|<parameter JSON>"
inline constexpr std::string_view OnUDataP1Event = "onUDataP1Event";                // "<event>"

// Called for their answer (CustomProjectMethodByString).
inline constexpr std::string_view IsAppDownload = "isAppDownload";          // "" -> "1" when installed
inline constexpr std::string_view GetAppDownloadUrl = "getAppDownloadUrl";  // "" -> the download link
inline constexpr std::string_view GetUserId = "GetUserId";                  // "0" -> the platform user id
inline constexpr std::string_view GetGaid = "GetGaid";                      // "0" -> the advertising id

inline constexpr std::array<std::string_view, 10> kActions{SetSplashAdRemoveTemp, SetSplashAdRemove, BannerShow,
                                                           BannerClose,           ShowLandAd,        CloseLandAd,
                                                           StartActivity,         SendVatuEvent,     SendPivraEvent,
                                                           OnUDataP1Event};
inline constexpr std::array<std::string_view, 4> kQueries{IsAppDownload, GetAppDownloadUrl, GetUserId, GetGaid};

inline bool IsAction(std::string_view name) { return std::ranges::find(kActions, name) != kActions.end(); }
inline bool IsQuery(std::string_view name) { return std::ranges::find(kQueries, name) != kQueries.end(); }

}  // namespace qk::ProjectMethod
