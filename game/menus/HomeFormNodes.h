// The parts of the home screen's layout, found once by path when the form is made.
#pragma once

#include <array>

#include "game/menus/HomeScreenNodes.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

// Checked references: a part the layout lacks is logged once and reads as none.
struct HomeFormNodes : HomeScreenNodes {
    engine::Ref<engine::Animator> Animator;  // "Show" and "Close" on the form's root
    engine::Ref<engine::Image> BgImage;
    engine::Ref<engine::Canvas> BgCanvas;
    engine::Ref<engine::Image> ContainMask;  // the overlay mask: the image of "Contain"

    engine::Ref<engine::Slider> ExpSlider;

    engine::Ref<engine::GameObject> FirstChargeBtn;
    engine::Ref<engine::Image> LastGameImage;
    engine::Ref<engine::GameObject> ActivityNode;  // the last-game button's event badge
    // The last-game button's mode badges, by mode 1..5 (index mode - 1).
    std::array<engine::Ref<engine::GameObject>, 5> ModeNodes;

    engine::Ref<engine::GameObject> SettingBtn;

    engine::Ref<engine::GameObject> ActivityBtn;
    engine::Ref<engine::GameObject> DownLoadBtn;
    engine::Ref<engine::GameObject> SignInBtn;

    // Every part below the form's root, a missing one logged naming `owner` and its path.
    static HomeFormNodes Find(const engine::Transform& root, const char* owner);
};

}  // namespace qk::main
