// The league screen's opening, its two parts and its close back to the asking form.
#include "game/menus/RankForm.h"

#include "framework/core/GameEntryBase.h"
#include "game/progression/RankService.h"
#include "game/progression/RedDotDao.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"

namespace qk::main {

// Builds the two parts of the league screen in OnInit and refills them from RankService at each
// opening. A part whose node the layout lacks stays null, and OnOpen passes over it. The id of the
// asking form is kept from OnOpen until the close button needs it.
void RankForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    if (auto* lists = FormParts::Find<engine::Transform>(root, "RankForm", "Contain/RankNode"))
        mRankOtherItem = std::make_unique<RankOtherItem>(*lists);
    if (auto* panel = FormParts::Find<engine::Transform>(root, "RankForm", "Contain/PlayerNode"))
        mRankPlayerItem = std::make_unique<RankPlayerItem>(*panel);
    FormParts::OnClick(root, "RankForm", "Contain/Btn_Close", [this] { OnBtnCloseClick(); });
}

void RankForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    RedDotDao::Instance().RefreshReddotNum(RedDotDao::RankBadge, 0);
    // Empty user data, or data of another type, gives null here, and then no form is opened after
    // the close.
    const auto* asker = std::any_cast<UIFormId>(&userData);
    mUIFormId = asker ? *asker : UIFormId::None;
    RankService& league = RankService::Instance();
    // Comes before the SetData calls, which draw from the league.
    league.Init();
    if (mRankOtherItem) mRankOtherItem->SetData({});
    if (mRankPlayerItem) mRankPlayerItem->SetData({});
    league.SaveData();
}

void RankForm::OnBtnCloseClick() {
    FormParts::PlaySound(FormParts::PressSound);
    const UIFormId back = mUIFormId;
    // The callback carries its own copy of the id, so it does not read the closing form.
    FormParts::CloseAnimated(*this, [back] {
        if (back != UIFormId::None) UIExtension::OpenUIForm(GameEntryBase::UI, back, {});
    });
}

}  // namespace qk::main
