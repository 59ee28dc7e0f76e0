// The home screen's test hooks, built only with SNAKE_DEV_TOOLS: a local notification 20 s later, the
// device and game clocks in the log, and the P key that opens the questionnaire.
#ifdef SNAKE_DEV_TOOLS

#include <algorithm>
#include <ctime>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "game/battle/FakeAIManager.h"
#include "game/menus/HomeForm.h"
#include "game/sdk/PlatformComponent.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/platform/Engine.h"

namespace qk::main {
namespace {

constexpr std::int64_t kPushDelayMillis = 20000;
constexpr std::string_view kPushTitle = "Snake Arena";
constexpr std::string_view kPushContent = "✉️A new message✉️";

// "yyyy-MM-dd-HH-mm-ss" of a game-clock time.
std::string Stamp(QKTimeUtils::DateTime time) {
    std::string text = QKTimeUtils::FormatDateTime(time);
    std::replace(text.begin(), text.end(), ' ', '-');
    std::replace(text.begin(), text.end(), ':', '-');
    return text;
}

// The same of the device's own clock in its zone (main thread only: localtime's buffer is shared).
std::string DeviceStamp() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    return std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", std::localtime(&now)) ? text : "";
}

}  // namespace

void HomeForm::AddPushTime() {
    const bool plain = PushInputField.empty();
    UIManager::ShowTip(MsgDialogData(0, plain ? std::string("延迟20秒推送：默认") : "延迟20秒推送：" + PushInputField, 2.0f));
    if (PlatformComponent* platform = PlatformComponent::Current())
        platform->LocalNotification(kPushTitle, plain ? kPushContent : std::string_view(PushInputField), kPushDelayMillis);
}

void HomeForm::ShowTime() {
    const bool known = FakeAIManager::Instance && FakeAIManager::Instance->GetNetTime();
    QKDebug::Log("当前系统时间：" + DeviceStamp() + "，网络时间：" + Stamp(QKTimeUtils::CurrentNetTime()) +
                 "当前是否获取到网络时间：" + (known ? "True" : "False"));
}

void HomeForm::CheckDevKeys() {
    engine::Engine* running = engine::Engine::Current();
    if (running && running->GetInput().GetKeyDown(engine::KeyCode::P))
        UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::QuestionnaireForm, {});
}

}  // namespace qk::main

#endif
