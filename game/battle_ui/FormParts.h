// Finding and showing the parts of a battle form's template by child path, and the sounds of its buttons,
// so that a missing part is named the same way everywhere.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/data/SoundExtension.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/ui/ChildPath.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main::FormParts {

// The component T on the child at `path` below `root` (T may also be the child's Transform or its
// GameObject); null, logged as an error naming `form`, when the child or its component is missing.
template <class T>
T* Find(engine::Transform& root, std::string_view form, std::string_view path) {
    T* part = ChildPath::Find<T>(root, path);
    if (!part) QKDebug::Error(std::string(form) + ": the template has nothing fit at '" + std::string(path) + "'.");
    return part;
}

// Shows or hides the part's object; nothing for a part that is gone.
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        if (T* target = part.Get()) target->SetActive(shown);
    } else {
        if (T* target = part.Get()) target->gameObject().SetActive(shown);
    }
}

inline constexpr int PressSound = 201;  // a button of a battle form

// Plays a sound table row; nothing without a sound component.
inline void PlaySound(int soundId) {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, soundId);
}

// The pop-up's close animation (BaseFormShowAni on its root, 0.3 s; a second call while it runs is
// ignored), then `action`; at once without the animation.
inline void PlayCloseThen(UGuiForm& form, std::function<void()> action) {
    if (BaseFormShowAni* animation = form.gameObject().GetComponent<BaseFormShowAni>()) {
        animation->PlayClose(std::move(action));
        return;
    }
    action();
}

}  // namespace qk::main::FormParts
