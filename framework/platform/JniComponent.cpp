// The Android bridge's calls: each operation as the static Java method, class and argument order the
// native side expects, and the exception report built from the stack text.
#include "framework/platform/JniComponent.h"

#include <utility>

#include "framework/platform/ProjectMethods.h"
#include "framework/platform/StackTraceText.h"
#include "runtime/engine/core/Log.h"

namespace qk {
namespace {

// Shared by both project-method calls. It only logs, so each caller must itself return before
// reaching Java.
void RefuseProjectMethod(std::string_view name) {
    engine::Log::Error("JniComponent: '" + std::string(name) + "' is not a method the game calls; not sent.");
}

}  // namespace

// Both Java objects are made once here, and every operation below picks one of them. The choice
// matters: a static method is looked up on the class it is sent to, so moving a call to the other
// object needs the matching Java method there.
JniComponent::JniComponent(std::string className)
    : mAndroidObject(std::move(className)), mBaseAndroidObject(std::string(BaseClassName)) {}

void JniComponent::InitSdk(int type) { mAndroidObject.CallStatic("initSdk", type); }
void JniComponent::HideLogo() { mAndroidObject.CallStatic("hideLogo"); }
void JniComponent::Vibrate(int time) { mAndroidObject.CallStatic("vibrate", time); }
// The template argument names the type the Java answer is read as; calls without one expect no
// answer.
bool JniComponent::IsIphoneX() { return mBaseAndroidObject.CallStatic<bool>("isIphoneX"); }
std::string JniComponent::GetChannel() { return mBaseAndroidObject.CallStatic<std::string>("getChannel"); }
void JniComponent::Login(int type) { mAndroidObject.CallStatic("onLogin", type); }
bool JniComponent::IsVisitor() { return mAndroidObject.CallStatic<bool>("isVisitor"); }

// The enum crosses to Java as a plain int, so the numeric values of AdsType are part of the
// contract with the native side.
bool JniComponent::CheckAd(AdsType type, std::string_view placeId) {
    return mBaseAndroidObject.CallStatic<bool>("checkAd", static_cast<int>(type), placeId);
}

// The request id goes last and comes back in the result record, where PlatformAds compares it with
// the place's latest request.
void JniComponent::ShowAd(AdsType type, std::string_view placeId, int px, int py, int requestId) {
    mBaseAndroidObject.CallStatic("showAd", static_cast<int>(type), placeId, px, py, requestId);
}

void JniComponent::CloseAd(int type) { mBaseAndroidObject.CallStatic("closeAd", type); }

// The configurable-ad methods start with a capital on the Java side, unlike "checkAd" or "showAd".
// Java method names are case-sensitive, so the spelling must stay as it is.
bool JniComponent::CheckConfigAd(std::string_view adParamJson) {
    return mBaseAndroidObject.CallStatic<bool>("CheckConfigAd", adParamJson);
}

void JniComponent::ShowConfigAd(std::string_view adParamJson) {
    mBaseAndroidObject.CallStatic("ShowConfigAd", adParamJson);
}

void JniComponent::CloseConfigAd(std::string_view adParamJson) {
    mBaseAndroidObject.CallStatic("CloseConfigAd", adParamJson);
}

void JniComponent::Purchase(std::string_view productId) { mBaseAndroidObject.CallStatic("purchase", productId); }

void JniComponent::ToShare(std::string_view title, std::string_view content, std::string_view url) {
    mAndroidObject.CallStatic("toShare", title, content, url);
}

void JniComponent::OnEventCount(std::string_view eventName, std::string_view paramJson) {
    mBaseAndroidObject.CallStatic("onEventCount", eventName, paramJson);
}

void JniComponent::OnEventUserProperty(std::string_view eventName, std::string_view param) {
    mBaseAndroidObject.CallStatic("onEventUserProperty", eventName, param);
}

void JniComponent::OnUserProperty(std::string_view eventName, std::string_view param) {
    mBaseAndroidObject.CallStatic("onUserProperty", eventName, param);
}

void JniComponent::Rate(int star) { mAndroidObject.CallStatic("rate", star); }
// The text travels as the parameter of "customMethod"; the action name is an argument there, not a
// Java method of its own.
void JniComponent::CopyToClipboard(std::string_view input) { CustomMethod("copyTextToClipboard", input); }
void JniComponent::DownloadApp(std::string_view url) { mAndroidObject.CallStatic("downloadApp", url); }
int JniComponent::GetVersionCode() { return mAndroidObject.CallStatic<int>("getVersionCode"); }
// This action has no parameter, but "customMethod" takes two texts, so an empty one fills the
// second place.
void JniComponent::ExitGame() { CustomMethod("ExitGame", ""); }
void JniComponent::OnLoginOut() { mAndroidObject.CallStatic("OnLoginOut"); }

void JniComponent::CustomMethod(std::string_view eventName, std::string_view param) {
    mBaseAndroidObject.CallStatic("customMethod", eventName, param);
}

std::string JniComponent::CustomMethodByString(std::string_view eventName, std::string_view param) {
    return mBaseAndroidObject.CallStatic<std::string>("customMethodByString", eventName, param);
}

// Here the name itself becomes the Java method called on the project class, whereas CustomMethod
// passes its name as data. The check therefore has to come before the call.
void JniComponent::CustomProjectMethod(std::string_view name, std::string_view param) {
    if (!ProjectMethod::IsAction(name)) return RefuseProjectMethod(name);
    mAndroidObject.CallStatic(name, param);
}

// Checked against the queries, not the actions, because the call expects a text back. A refusal
// and a Java method that answers an empty text look the same to the caller; only the logged error
// tells them apart.
std::string JniComponent::CustomProjectMethodByString(std::string_view name, std::string_view param) {
    if (!ProjectMethod::IsQuery(name)) {
        RefuseProjectMethod(name);
        return {};
    }
    return mAndroidObject.CallStatic<std::string>(name, param);
}

void JniComponent::RecordCustomException(std::string_view name, std::string_view reason,
                                         std::string_view stackTraceString) {
    // The report is a throwable filled in by hand: the message joins name and reason, so
    // "LoadError" and "no file" give "LoadError:no file", and the frames come from the parsed text
    // instead of the current call stack.
    engine::JavaThrowable exception;
    exception.Message = std::string(name) + ":" + std::string(reason);
    exception.StackTrace = StackTraceText::Parse(stackTraceString);
    // The call is static, so a class handle made on the spot is enough and the kept base object is
    // not used.
    engine::JavaClass(std::string(BaseClassName)).CallStatic("logException", std::move(exception));
}

}  // namespace qk
