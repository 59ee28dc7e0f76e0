// The parts a wardrobe list cell shares between the skin and face pages: its background box by whether
// the item is worn, the in-use, selection and lock marks, the "new" mark and the not-owned mask.
#pragma once

#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace qk::main {

// Main thread only. Children of the cell: its own button and background image, "UseTip", "SelectTip",
// "LockTip", "NewSign", "BlackMask" (each missing one logged under `owner`). The selection mark starts
// hidden.
class WardrobeCellForm : public ItemRender {
public:
    static constexpr const char* WornBox = "Wardrobe/ui_Style_box_2";
    static constexpr const char* OtherBox = "Wardrobe/ui_Style_box_1";

    void Hide();

protected:
    WardrobeCellForm(engine::Transform& tf, const char* owner);

    void ShowCell();
    // The worn box, else the plain one.
    void ShowBox(bool worn);

    engine::Ref<engine::Image> mImage_Bg;
    engine::Ref<engine::GameObject> mUseTip;
    engine::Ref<engine::GameObject> mSelectTip;
    engine::Ref<engine::GameObject> mLockTip;
    engine::Ref<engine::GameObject> mNewSign;
    engine::Ref<engine::GameObject> BlackMask;
};

}  // namespace qk::main
