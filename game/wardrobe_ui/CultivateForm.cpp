// The upgrade page's rows.
#include "game/wardrobe_ui/CultivateForm.h"

#include "game/ui/FormParts.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main {

// Shows the upgrade page: the rows are built once from the grid's children, then each showing
// opens their offers and refreshes them, while closing hides the hints and closes the offers but
// keeps the rows.
void CultivateForm::ShowForm(int page) {
    if (!ShowForPage(page)) return;
    Init();
    for (const std::unique_ptr<CultivateItem>& row : mItemList) row->OpenOffer();
    RefreshData();
}

void CultivateForm::Init() {
    if (mInit) return;
    // Set before the lookup, so a page without a grid stays empty and is not searched again.
    mInit = true;
    mParent = FormParts::Find<engine::Transform>(transform(), "CultivateForm", "Grid");
    engine::Transform* grid = mParent.Get();
    if (!grid) return;
    for (int i = 1; i < grid->ChildCount(); ++i) mItemList.push_back(std::make_unique<CultivateItem>(grid->GetChild(i), i, *this));
}

void CultivateForm::RefreshData() {
    for (const std::unique_ptr<CultivateItem>& row : mItemList) row->RefreshData();
}

void CultivateForm::CloseForm() {
    for (const std::unique_ptr<CultivateItem>& row : mItemList) {
        row->ShowHint(false);
        row->CloseOffer();
    }
}

}  // namespace qk::main
