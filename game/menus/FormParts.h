// Small helpers the menu forms share to find their parts by path and to play their sounds.
#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "game/ui/ChildPath.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main {
class UGuiForm;
}

namespace qk::main::FormParts {

// The component of that type on the node at `path` under `root`; null when either is missing.
using ChildPath::Find;

// Shows or hides the object; nothing for a missing part.
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Calls `handler` on every click of the button at `path` under `root`; nothing without that button.
void OnClick(const engine::Transform& root, std::string_view path, std::function<void()> handler);

inline constexpr int PressSound = 201;        // a button of a pop-up
inline constexpr int RewardShownSound = 111;  // a reward pop-up opens

// Plays a sound table row in the "Sound" group; nothing without a sound component.
void PlaySound(int soundId);

// The pop-up's close animation (BaseFormShowAni on the form's root, 0.3 s), then Close(true) and
// `afterClose` (may be empty); at once without the animation. A form gone meanwhile is left alone.
void CloseAnimated(UGuiForm& form, std::function<void()> afterClose = {});

}  // namespace qk::main::FormParts
