// The wardrobe's customise page (page 0): one cell per custom colour, each tap adding that colour to
// the custom skin being composed, undo, and the buy button with the price. The colours, the price and
// the purchase belong to the skin service; the page shows and forwards.
#pragma once

#include <vector>

#include "game/ui/FormOwned.h"
#include "game/wardrobe_ui/CustomizeItemForm.h"
#include "game/wardrobe_ui/WardrobePage.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {


// A component of the wardrobe's template on the page's node. Main thread only. Children of the node:
// "Scroll View/Viewport/Content" holding the cell template "CustomizeItem", "Btn_Revocation",
// "Btn_Buy" with "BtnLayout/Text_Number".
class CustomizeForm : public engine::Behaviour<CustomizeForm, WardrobePage> {
public:
    static constexpr int Page = 0;
    static constexpr int RefusedTip = 4002;  // fewer than two colours, or a custom skin owned already

    CustomizeForm() : Behaviour(Page) {}
    CustomizeForm(const CustomizeForm& other) : Behaviour(other) {}

    // Page 0: the scratch colours start again from the first colour, the showcase wears skin 1, every
    // colour has its cell. Any other page: hidden.
    void ShowForm(int page);
    // A custom skin was bought or the scratch colours changed.
    void OnRenderChange();
    // Every colour cell hidden.
    void CloseForm();

    void RefeashBtn();
    void OnBtnRevocationClick();
    void OnBtnBuyClick();

    const std::vector<engine::Ref<CustomizeItemForm>>& Cells() const { return mCustomizeItemList; }

private:
    void Init();

    engine::Ref<engine::Transform> mParent;
    engine::Ref<engine::Transform> mTemplate;
    engine::Ref<engine::Button> mBtn_Revocation;
    engine::Ref<engine::Button> mBtn_Buy;
    engine::Ref<engine::Text> mText_Cost;
    FormOwned<std::vector<CustomizeItemData>> m_CustomizeInfos;  // the colour table's rows, in order
    FormOwned<std::vector<engine::Ref<CustomizeItemForm>>> mCustomizeItemList;  // the cells, row order
    bool mInit = false;
};

}  // namespace qk::main
