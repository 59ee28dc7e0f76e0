// The start-up dialog's texts and its logged form.
#include "game/startup/StartupDialog.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKDebug.h"
#include "game/startup/BuiltinDataComponentGame.h"
#include "game/startup/ConfirmForm.h"
#include "game/startup/GameEntry.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/text/TextFormat.h"
#include "runtime/engine/platform/Engine.h"

namespace qk::main {

// Puts a yes-or-no question to the player and hands the answer to one callback. The question is
// logged first and its callback parked in s_Pending; the form's buttons then answer through
// AnswerPending, the same route code can use without a form. There is one slot, so a newer
// question drops the older callback uncalled.
void StartupDialog::ShowConfirm(const std::string& message, const std::string& confirmText,
                                const std::string& cancelText, Answer onClick) {
    QKDebug::Error("Start-up dialog: " + message + " [" + confirmText + "] [" + cancelText + "]");
    s_Pending = std::move(onClick);
    // Nobody answers a headless run: it ends as a failure, so that scripts and smoke runs see it.
    engine::Engine* running = engine::Engine::Current();
    if (running && running->IsHeadless()) {
        QKDebug::Error("Start-up dialog: a headless run can not be answered; it ends here.");
        running->QuitOnError();
    }
    const BuiltinDataComponentGame* builtin = GameEntry::BuiltinDataGame.Get();
    // Without built-in data or a form nothing is shown, yet the callback stays parked for
    // AnswerPending. The button's lambda holds no callback of its own: it answers whatever is
    // waiting at the click.
    if (ConfirmForm* form = builtin ? builtin->CreateConfirmForm() : nullptr) {
        form->SetText(message, confirmText, cancelText);
        form->InitForm(true, [](bool confirmed) { AnswerPending(confirmed); });
    }
}

bool StartupDialog::AnswerPending(bool confirmed) {
    if (!s_Pending) return false;
    // The slot is emptied before the call because the callback may ask a new question through
    // ShowConfirm; clearing afterwards would wipe that one.
    const Answer answer = std::move(s_Pending);
    s_Pending = nullptr;
    answer(confirmed);
    return true;
}

std::string StartupDialog::Text(std::string_view key, std::string_view english, std::string_view argument) {
    const appfw::LocalizationComponent* localization = GameEntryBase::Localization;
    if (localization && localization->HasRawString(key)) return localization->GetString(key, argument);
    return appfw::Format(english, argument);
}

namespace {
// The constant exists for its initializer, which registers Dismiss while statics are set up.
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "StartupDialog", &StartupDialog::Dismiss);
}  // namespace

}  // namespace qk::main
