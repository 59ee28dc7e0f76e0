// The face of the phone's native platform SDK: one operation per native call. The Android bridge
// (JniComponent) and the desktop's simulated platform (SimulatedPlatform) implement it.
#pragma once

#include <string>
#include <string_view>

#include "framework/platform/AdRecords.h"
#include "framework/platform/PurchaseRecords.h"

namespace qk {

// Owned by the platform component, which makes every call on the main thread. No call answers through
// its return value what the SDK reports later: results come back as messages to the platform
// component (PlatformComponentBase::ReceiveNativeMessage), after the call has returned. The bridge is
// also the platform's store (StoreInterface::Purchase).
class PlatformInterface : public StoreInterface {
public:
    virtual ~PlatformInterface() = default;

    virtual void InitSdk(int type) = 0;
    virtual void HideLogo() = 0;
    virtual void Vibrate(int time) = 0;  // milliseconds
    virtual void CheckVersion() = 0;
    virtual bool IsIphoneX() = 0;
    virtual std::string GetChannel() = 0;
    virtual void Login(int type) = 0;
    virtual bool IsVisitor() = 0;

    // Whether an ad of that kind is ready for the place.
    virtual bool CheckAd(AdsType type, std::string_view placeId) = 0;
    // px, py: screen position for the kinds that take one, else 0. The results carry `requestId` back
    // (QKAdData::mRequestId).
    virtual void ShowAd(AdsType type, std::string_view placeId, int px, int py, int requestId) = 0;
    virtual void CloseAd(int type) = 0;
    // The configurable-ad calls take an AdParam as JSON text.
    virtual bool CheckConfigAd(std::string_view adParamJson) = 0;
    virtual void ShowConfigAd(std::string_view adParamJson) = 0;
    virtual void CloseConfigAd(std::string_view adParamJson) = 0;

    virtual void ToShare(std::string_view title, std::string_view content, std::string_view url) = 0;
    // paramJson: a JSON object of texts, or "" for none.
    virtual void OnEventCount(std::string_view eventName, std::string_view paramJson) = 0;
    virtual void OnEventUserProperty(std::string_view eventName, std::string_view param) = 0;
    virtual void OnUserProperty(std::string_view eventName, std::string_view param) = 0;
    // The store's review page for a rating of `star` (1 to 5).
    virtual void Rate(int star) = 0;
    virtual void CopyToClipboard(std::string_view input) = 0;
    virtual void DownloadApp(std::string_view url) = 0;
    virtual int GetVersionCode() = 0;
    virtual void ExitGame() = 0;
    virtual void OnLoginOut() = 0;
    // The iOS vendor id and user agent; empty everywhere else.
    virtual std::string GetIDFVAndUA() { return {}; }

    // Generic actions of the SDK layer, named by text.
    virtual void CustomMethod(std::string_view eventName, std::string_view param) = 0;
    virtual std::string CustomMethodByString(std::string_view eventName, std::string_view param) = 0;
    // Methods of the game's own native class, named by text: only the names of ProjectMethod are sent.
    virtual void CustomProjectMethod(std::string_view name, std::string_view param) = 0;
    virtual std::string CustomProjectMethodByString(std::string_view name, std::string_view param) = 0;

    // Hands an error or exception with its stack text ("Class.Method (args) (at File.cs:12)" lines)
    // to the native crash reporter.
    virtual void RecordCustomException(std::string_view name, std::string_view reason,
                                       std::string_view stackTraceString) = 0;
};

}  // namespace qk
