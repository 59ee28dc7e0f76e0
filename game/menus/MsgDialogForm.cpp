// The toast's request, its text and its countdown.
#include "game/menus/MsgDialogForm.h"

#include "framework/core/QKDebug.h"
#include "game/ui/LanguageChange.h"

namespace qk::main {

// Shows the request's text and closes itself from OnUpdate. OnOpen sets the flags for one of three
// courses: close on the next update, count down, or stay open; OnUpdate only acts on them.
void MsgDialogForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform* text = transform().Find("Image/MessageTxt");
    mLanguage = text ? text->gameObject().GetComponent<LanguageChange>() : nullptr;
    if (!mLanguage) QKDebug::Error("MsgDialogForm: the template has no text widget at 'Image/MessageTxt'.");
}

void MsgDialogForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* data = std::any_cast<MsgDialogData>(&userData);
    mData = data ? std::optional<MsgDialogData>(*data) : std::nullopt;
    // The test for a request comes first, so mData is read only when it holds one. Id 0 with a
    // literal text still shows.
    mCloseNow = !mData || (mData->mLanguagId <= 0 && mData->mContent.empty());
    if (mCloseNow) {
        // Closed from the first update rather than inside the open that the UI component is still making.
        mTime = 0.0f;
        mCountDown = false;
        return;
    }
    if (LanguageChange* text = mLanguage.Get()) text->InsertLanguage(mData->mLanguagId, mData->mContent);
    mTime = mData->mTime;
    mCountDown = mTime > 0.0f;
}

void MsgDialogForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (mCloseNow) {
        // Cleared before closing, so a further update does not ask for the close again.
        mCloseNow = false;
        Close(true);
        return;
    }
    if (!mCountDown) return;
    // A long frame may take the time below 0; it is set back to 0 below, so TimeLeft does not
    // report a negative rest.
    mTime -= elapseSeconds;
    if (mTime > 0.0f) return;
    mTime = 0.0f;
    mCountDown = false;
    Close(true);
}

}  // namespace qk::main
