// The form kit's logging, sounds and animated close.
#include "game/ui/FormParts.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/ui/RollingBgService.h"
#include "game/data/SoundExtension.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/ui/BigNum.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main::FormParts {

void ReportMissing(std::string_view owner, std::string_view path) {
    QKDebug::Error(std::string(owner) + ": the template has nothing fit at '" + std::string(path) + "'.");
}

void OnClick(const engine::Transform& root, std::string_view owner, std::string_view path, std::function<void()> handler) {
    if (auto* button = Find<engine::Button>(root, owner, path)) button->OnClick().Subscribe(std::move(handler));
}

void UseRollingBackground(const engine::Transform& root, std::string_view owner, std::string_view path) {
    engine::Image* background = Find<engine::Image>(root, owner, path);
    if (!background) return;
    RollingBgService& rolling = RollingBgService::Instance();
    // The loading layer sets the shared material up at start; a screen keeps it so the pattern runs on.
    if (rolling.BGMaterial()) {
        background->SetMaterial(rolling.BGMaterial());
        return;
    }
    // Only the first image to get here provides the material and the scale. Later callers return
    // above, so the shared pattern keeps the first image's size.
    background->SetMaterial(rolling.SetBGMaterial(background->GetMaterial().get()));
    if (const auto* rect = background->gameObject().GetComponent<engine::RectTransform>())
        rolling.SetScale(rect->GetRect().width, rect->GetRect().height);
}

void ShowCoins(engine::Text* text, BigNum& number, int count) {
    try {
        // Set before the text and even without one, so number holds the new count when Show or
        // SetText throws and the old text stays.
        number = BigNum(count);
        if (text) text->SetText(number.Show(true));
    } catch (const std::exception& error) {
        QKDebug::Log(std::string("皮肤页面刷新金币数量时出现问题：") + error.what(), "FFCC00");
    }
}

void PlaySound(int soundId) {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
}

// The action is run later by the animation, or before this returns when the form has none. A
// caller must therefore not count on the form still being open after the call.
void PlayCloseThen(UGuiForm& form, std::function<void()> action) {
    if (BaseFormShowAni* animation = form.gameObject().GetComponent<BaseFormShowAni>()) {
        animation->PlayClose(std::move(action));
        return;
    }
    action();
}

void CloseAnimated(UGuiForm& form, std::function<void()> afterClose) {
    // The action may run after the animation, when the form could be destroyed, so it holds a
    // checked reference and not the form itself.
    engine::Ref<UGuiForm> self = &form;
    PlayCloseThen(form, [self, after = std::move(afterClose)] {
        UGuiForm* shown = self.Get();
        // A form that is gone skips afterClose too, not just the closing.
        if (!shown) return;
        shown->Close(true);
        // Runs after Close, so the callback finds the form already told to close.
        if (after) after();
    });
}

}  // namespace qk::main::FormParts
