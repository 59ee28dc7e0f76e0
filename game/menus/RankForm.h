// The league screen (form 154): the same-rank and overall lists and the player's panel, read from the
// league service on every opening; closing reopens the form it was opened from.
#pragma once

#include <memory>

#include "game/menus/RankOtherItem.h"
#include "game/menus/RankPlayerItem.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIFormId.h"

namespace qk::main {

// Opened without user data (home screens) or with a boxed UIFormId (mode selection), which is opened
// again when the screen closes. Main thread only.
class RankForm : public engine::Behaviour<RankForm, UGuiForm> {
public:
    RankForm() = default;
    // A copy finds its own parts in its OnInit.
    RankForm(const RankForm& other) : engine::Behaviour<RankForm, UGuiForm>(other) {}

    void OnInit(const std::any& userData) override;
    // Clears the league badge, loads the league (once per run) and draws both parts, then saves it.
    void OnOpen(const std::any& userData) override;
    // Sound 201, the close animation, the close, then the asking form again.
    void OnBtnCloseClick();

    UIFormId ReturnFormId() const { return mUIFormId; }
    RankOtherItem* Lists() const { return mRankOtherItem.get(); }
    RankPlayerItem* PlayerPanel() const { return mRankPlayerItem.get(); }

private:
    std::unique_ptr<RankOtherItem> mRankOtherItem;
    std::unique_ptr<RankPlayerItem> mRankPlayerItem;
    UIFormId mUIFormId = UIFormId::None;
};

}  // namespace qk::main
