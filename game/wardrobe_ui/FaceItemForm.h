// One face cell of the face page: six of the face's variant icons, its state (worn, locked with its
// price, new) and a tap that previews the face.
#pragma once

#include <memory>
#include <vector>

#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace qk::main {

class FaceItem;

// Main thread only; owned by the face page, one per listed face. Children of the cell: its own button
// and background image, "SelectTip", "UseTip", "LockTip" (with "BtnLayout/Text_Number"), "NewSign",
// "BlackMask", "SnakeNode" holding the icon template "FaceItem".
class FaceItemForm : public ItemRender {
public:
    static constexpr const char* WornBox = "Wardrobe/ui_Style_box_2";
    static constexpr const char* OtherBox = "Wardrobe/ui_Style_box_1";

    explicit FaceItemForm(engine::Transform& tf);
    ~FaceItemForm() override;

    // A boxed face id: the cell shows that face's row as the service holds its state now.
    void SetData(const std::any& userData) override;
    // The selection mark exactly when `faceId` is this cell's face.
    void SetSelect(int faceId);
    // Sound 201, then "ChangeShowFace" with the cell's face.
    void OnItemClick();
    void Hide();

    int FaceId() const { return mFaceId; }
    const std::vector<std::unique_ptr<FaceItem>>& Icons() const { return mItemList; }

private:
    engine::Ref<engine::Image> mImage_Bg;
    engine::Ref<engine::GameObject> mSelectTip;
    engine::Ref<engine::GameObject> mUseTip;
    engine::Ref<engine::GameObject> mLockTip;
    engine::Ref<engine::Text> mText_Number;
    engine::Ref<engine::GameObject> mNewSign;
    engine::Ref<engine::GameObject> BlackMask;
    engine::Ref<engine::Transform> mParent;
    engine::Ref<engine::Transform> mTemplate;
    std::vector<std::unique_ptr<FaceItem>> mItemList;
    int mFaceId = 0;  // the face shown (its row is read from the table on each use)
};

}  // namespace qk::main
