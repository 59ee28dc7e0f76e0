// The menu forms' sound and close-animation helpers.
#include "game/menus/FormParts.h"

#include "framework/core/GameEntryBase.h"
#include "game/data/SoundExtension.h"
#include "game/ui/BaseFormShowAni.h"

namespace qk::main::FormParts {

void PlaySound(int soundId) {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
}

void CloseAnimated(UGuiForm& form) { BaseFormShowAni::CloseAnimated(form); }

}  // namespace qk::main::FormParts
