// The Android bridge: every native call becomes a static Java method call on the game's project class
// or on the SDK's base class, through the engine's Java call bridge.
#pragma once

#include <string>
#include <string_view>

#include "framework/platform/PlatformInterface.h"
#include "runtime/engine/device/JavaClass.h"

namespace qk {

// Main thread only, like the engine's Java calls. The bridge reports nothing itself: a call the Java
// side fails answers Java's default (false, empty text, 0). On the desktop the calls reach whatever
// stand-in is registered for the two classes (tests register one), or nothing.
class JniComponent final : public PlatformInterface {
public:
    static constexpr std::string_view BaseClassName = "com.qk.jni.JniService";

    // Makes one Java instance of the project class and one of the base class.
    explicit JniComponent(std::string className);

    void InitSdk(int type) override;
    void HideLogo() override;
    void Vibrate(int time) override;
    void CheckVersion() override {}
    bool IsIphoneX() override;
    std::string GetChannel() override;
    void Login(int type) override;
    bool IsVisitor() override;
    bool CheckAd(AdsType type, std::string_view placeId) override;
    void ShowAd(AdsType type, std::string_view placeId, int px, int py, int requestId) override;
    void CloseAd(int type) override;
    bool CheckConfigAd(std::string_view adParamJson) override;
    void ShowConfigAd(std::string_view adParamJson) override;
    void CloseConfigAd(std::string_view adParamJson) override;
    // The SDK's billing: the base class's "purchase" with the product id.
    void Purchase(std::string_view productId) override;
    void ToShare(std::string_view title, std::string_view content, std::string_view url) override;
    void OnEventCount(std::string_view eventName, std::string_view paramJson) override;
    void OnEventUserProperty(std::string_view eventName, std::string_view param) override;
    void OnUserProperty(std::string_view eventName, std::string_view param) override;
    void Rate(int star) override;
    // Sent as the base class's custom action "copyTextToClipboard".
    void CopyToClipboard(std::string_view input) override;
    void DownloadApp(std::string_view url) override;
    int GetVersionCode() override;
    // Sent as the base class's custom action "ExitGame".
    void ExitGame() override;
    void OnLoginOut() override;
    void CustomMethod(std::string_view eventName, std::string_view param) override;
    std::string CustomMethodByString(std::string_view eventName, std::string_view param) override;
    // A name that is not one of ProjectMethod's actions (resp. queries) is refused with an error and
    // not sent; a refused query answers "".
    void CustomProjectMethod(std::string_view name, std::string_view param) override;
    std::string CustomProjectMethodByString(std::string_view name, std::string_view param) override;
    // Sends a java.lang.Exception "<name>:<reason>" carrying the frames read from the stack text to the
    // base class's "logException". A frame line that names no line number is sent with line 0.
    void RecordCustomException(std::string_view name, std::string_view reason,
                               std::string_view stackTraceString) override;

private:
    engine::JavaObject mAndroidObject;      // the project class
    engine::JavaObject mBaseAndroidObject;  // the SDK's base class
};

}  // namespace qk
