// The menu forms' sound and close-animation helpers.
#include "game/menus/FormParts.h"

#include "framework/core/GameEntryBase.h"
#include "game/data/SoundExtension.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/ui/UGuiForm.h"

namespace qk::main::FormParts {

void PlaySound(int soundId) {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
}

void CloseAnimated(UGuiForm& form) {
    engine::Ref<UGuiForm> self = &form;
    auto close = [self] {
        if (UGuiForm* shown = self.Get()) shown->Close(true);
    };
    if (BaseFormShowAni* animation = form.gameObject().GetComponent<BaseFormShowAni>()) {
        animation->PlayClose(std::move(close));
        return;
    }
    close();
}

}  // namespace qk::main::FormParts
