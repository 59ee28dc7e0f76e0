// The wardrobe's upgrade page (page 1): one row per power-up under "Grid", each with its level, pips,
// hint and the coin or video upgrade.
#pragma once

#include <memory>
#include <vector>

#include "game/ui/FormOwned.h"
#include "game/wardrobe/CultivateItem.h"
#include "game/wardrobe_ui/WardrobePage.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

// A component of the wardrobe's template on the page's node. Main thread only. "Grid" holds a header
// (child 0) and then one row per power-up; row i (from 1) shows power-up i, except that 5 shows 6.
class CultivateForm : public engine::Behaviour<CultivateForm, WardrobePage> {
public:
    static constexpr int Page = 1;

    CultivateForm() : Behaviour(Page) {}
    CultivateForm(const CultivateForm& other) : Behaviour(other) {}

    // Page 1: shown, the rows built once and refreshed. Any other page: hidden.
    void ShowForm(int page);
    void Init();
    void RefreshData();
    // Every hint hidden; a pending upgrade video is dropped.
    void CloseForm();

    const std::vector<std::unique_ptr<CultivateItem>>& Rows() const { return mItemList; }

private:
    engine::Ref<engine::Transform> mParent;
    FormOwned<std::vector<std::unique_ptr<CultivateItem>>> mItemList;
    bool mInit = false;
};

}  // namespace qk::main
