// One face cell of the face page: six of the face's variant icons, its state (worn, locked with its
// price, new) and a tap that previews the face.
#pragma once

#include <memory>
#include <vector>

#include "game/wardrobe_ui/WardrobeCellForm.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace qk::main {

class FaceItem;

// Main thread only; owned by the face page, one per listed face. Children of the cell: its own button
// and background image, the marks of every wardrobe cell ("LockTip" with "BtnLayout/Text_Number"),
// "SnakeNode" holding the icon template "FaceItem".
class FaceItemForm : public WardrobeCellForm {
public:
    explicit FaceItemForm(engine::Transform& tf);
    ~FaceItemForm() override;

    // A boxed face id: the cell shows that face's row as the service holds its state now.
    void SetData(const std::any& userData) override;
    // The selection mark exactly when `faceId` is this cell's face.
    void SetSelect(int faceId);
    // Sound 201, then "ChangeShowFace" with the cell's face.
    void OnItemClick();

    int FaceId() const { return mFaceId; }
    const std::vector<std::unique_ptr<FaceItem>>& Icons() const { return mItemList; }

private:
    engine::Ref<engine::Text> mText_Number;
    engine::Ref<engine::Transform> mParent;
    engine::Ref<engine::Transform> mTemplate;
    std::vector<std::unique_ptr<FaceItem>> mItemList;
    int mFaceId = 0;  // the face shown (its row is read from the table on each use)
};

}  // namespace qk::main
