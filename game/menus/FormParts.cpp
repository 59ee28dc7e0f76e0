// The menu forms' sound and close-animation helpers.
#include "game/menus/FormParts.h"

#include "framework/core/GameEntryBase.h"
#include "game/data/SoundExtension.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main::FormParts {

// Thin wrappers the menu forms call in place of the engine: a click handler is attached only where
// the path leads to a button, a sound plays only while a sound component exists, and closing is
// handed whole to BaseFormShowAni.
void OnClick(const engine::Transform& root, std::string_view path, std::function<void()> handler) {
    if (auto* button = Find<engine::Button>(root, path)) button->OnClick().Subscribe(std::move(handler));
}

void PlaySound(int soundId) {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
}

void CloseAnimated(UGuiForm& form, std::function<void()> afterClose) {
    BaseFormShowAni::CloseAnimated(form, std::move(afterClose));
}

}  // namespace qk::main::FormParts
