// The form kit (with FormSubscriptions and RewardAdOffer): parts found by child path once in OnInit, a
// missing one logged with its path; parts shown or hidden; the buttons' sounds; the animated close.
#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "game/ui/ChildPath.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Transform.h"

namespace engine {
class Text;
}

namespace qk::main {
class BigNum;
class UGuiForm;
}

namespace qk::main::FormParts {

inline constexpr int PressSound = 201;        // a button of a form
inline constexpr int CloseSound = 202;        // closing a form, or an offer declined
inline constexpr int RewardShownSound = 111;  // a reward pop-up opens

// Logs "<owner>: the template has nothing fit at '<path>'." as an error.
void ReportMissing(std::string_view owner, std::string_view path);

// The component T on the child at `path` below `root` (T may also be the child's Transform or its
// GameObject); null, logged naming `owner` (the form or cell class) and the path, when either is missing.
template <class T>
T* Find(const engine::Transform& root, std::string_view owner, std::string_view path) {
    T* part = ChildPath::Find<T>(root, path);
    if (!part) ReportMissing(owner, path);
    return part;
}

// Shows or hides the part's object (the part itself when it is a GameObject); nothing for a part that is gone.
template <class T>
void SetShown(T* part, bool shown) {
    if (!part) return;
    if constexpr (std::is_same_v<std::remove_const_t<T>, engine::GameObject>) {
        part->SetActive(shown);
    } else {
        part->gameObject().SetActive(shown);
    }
}
template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    SetShown(part.Get(), shown);
}

// Calls `handler` on every click of the button at `path` under `root`; a missing button is logged as Find does.
void OnClick(const engine::Transform& root, std::string_view owner, std::string_view path, std::function<void()> handler);

// The image at `path` under `root` takes the menus' shared scrolling background material
// (RollingBgService), made from this image's material (its detail scaled to the image) when none is
// shared yet.
void UseRollingBackground(const engine::Transform& root, std::string_view owner, std::string_view path);

// A coin counter: `number` becomes `count` and the text its large-number form ("12.35K"); a failure is
// logged and the text keeps what it showed.
void ShowCoins(engine::Text* text, BigNum& number, int count);

// Plays a sound table row; nothing without a sound component.
void PlaySound(int soundId);

// The form's close animation (BaseFormShowAni on its root, 0.3 s; a second call while it runs is ignored),
// then `action`; at once without the animation. The action closes the form itself.
void PlayCloseThen(UGuiForm& form, std::function<void()> action);
// PlayCloseThen with Close(true) then `afterClose` (may be empty) as the action; a form gone meanwhile is
// left alone.
void CloseAnimated(UGuiForm& form, std::function<void()> afterClose = {});

}  // namespace qk::main::FormParts
