// The tip: the message dialog closed when it is open and opened afresh with the new record, so that
// one tip replaces another.
#include "game/ui/UIManager.h"

#include "framework/core/GameEntryBase.h"
#include "game/ui/UIExtension.h"

namespace qk::main {

void UIManager::ShowTip(const MsgDialogData& data) {
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::MsgDialogForm)) {
        UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::MsgDialogForm);
    }
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::MsgDialogForm, data);
}

}  // namespace qk::main
