// The toast (form 137): a short text by id or literal, closed after the request's time. Shown only
// through UIManager::ShowTip, which closes an open toast first, so the newest one wins.
#pragma once

#include <optional>

#include "game/ui/MsgDialogData.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class LanguageChange;

// Its template holds the text widget at "Image/MessageTxt". Main thread only.
class MsgDialogForm : public engine::Behaviour<MsgDialogForm, UGuiForm> {
public:
    bool CountingDown() const { return mCountDown; }
    // Seconds left.
    float TimeLeft() const { return mTime; }

    void OnInit(const std::any& userData) override;
    // A request with neither a text id above 0 nor a text closes the toast on its first frame; otherwise
    // the text shows and, for a time above 0, the countdown starts (a time of 0 or less keeps the toast
    // until it is replaced or closed).
    void OnOpen(const std::any& userData) override;
    // Counts the time down in game time; at 0 the toast closes.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    engine::Ref<LanguageChange> mLanguage;
    std::optional<MsgDialogData> mData;
    bool mCountDown = false;
    bool mCloseNow = false;
    float mTime = 0.0f;
};

}  // namespace qk::main
