// One cell of the skin page's list: the skin's small snake, its background by whether it is worn, the
// in-use and selection marks, the lock with its price or missing pieces, and the "new" mark.
#pragma once

#include <memory>
#include <optional>

#include "game/wardrobe/NewShowSnakeSkinData.h"
#include "game/wardrobe_ui/WardrobeCellForm.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace qk::main {

class SkinItem;

// Main thread only; owned by the skin page, one per cell object, rebound to another skin as the list
// scrolls. Children of the cell: its own button and background image, the marks of every wardrobe cell
// ("LockTip" with "Gold", "Ad" with "BtnLayout/Text_Number", "SingIn"), "SnakeNode".
class SkinItemForm : public WardrobeCellForm {
public:
    explicit SkinItemForm(engine::Transform& tf);
    ~SkinItemForm() override;

    // A boxed skin id: the cell shows that skin.
    void SetData(const std::any& data) override;
    // Redraws the cell from the skin's look as the service holds it now.
    void RefreshData();
    // Only the selection mark.
    void RefreshState();
    // Sound 201; a skin that is not the previewed one becomes it (its "new" mark goes).
    void OnBtnClick();

    int SkinId() const { return mSkinId; }
    const SkinItem* Snake() const { return mSnakeItem.get(); }

private:
    int mSkinId = 0;
    std::optional<NewShowSnakeSkinData> mData;
    engine::Ref<engine::GameObject> mGold;
    engine::Ref<engine::Text> mGoldText;
    engine::Ref<engine::GameObject> mAd;
    engine::Ref<engine::Text> mAdText;
    engine::Ref<engine::GameObject> mSignIn;
    std::unique_ptr<SkinItem> mSnakeItem;
};

}  // namespace qk::main
