// The challenge screen (form 156): one cell per challenge chain in a recycled list, the coin counter,
// and the claim of a finished level, paid at once and shown in the reward pop-up.
#pragma once

#include <vector>

#include "framework/core/QKEventArgs.h"
#include "game/progression/ChallengeManager.h"
#include "game/ui/BigNum.h"
#include "game/ui/UGuiForm.h"
#include "runtime/appfw/event/EventComponent.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace qk {
class ScrollList;
}

namespace qk::main {

class ChallengeItem;

// Main thread only. The list shows the manager's entries as they stand when it is (re)built: on
// opening, on every notice 9000 "RefreshChallengeForm" and after a claim.
class ChallengeForm : public engine::Behaviour<ChallengeForm, UGuiForm> {
public:
    static constexpr float CloseSeconds = 0.5f;  // the cells slide out before the form closes

    void OnInit(const std::any& userData) override;
    // Builds the list and the coin counter, listens to 9000 and 6003, saves the statistics and the
    // challenge status records.
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // DataList anew from the manager's shown entries (row Show > 0); the list's cells redraw from it.
    void RefreshChallengeList();
    void RefreshGoldText();
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void OnChallengeItemRender(int index, engine::Transform& child);
    // Claims the entry's task: on a payment the reward pop-up shows the level's goods; a tap on an entry
    // no longer claimable (a double tap) pays and shows nothing. The list is rebuilt either way.
    void OnChallengeItemClick(int taskId);
    void OnCloseClick();
    void OnGoldAddClick();

    const std::vector<ChallengeItemData>& Entries() const { return DataList; }

private:
    // Every cell object of the list that carries a ChallengeItem, in index order.
    std::vector<ChallengeItem*> Cells() const;

    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<ScrollList> ChallengeList;
    engine::Ref<engine::Text> GoldText;
    engine::Ref<engine::Button> GoldAddBtn;
    BigNum mBignum;
    std::vector<ChallengeItemData> DataList;
};

}  // namespace qk::main
