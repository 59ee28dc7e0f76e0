// The skin page's buttons: use, buy with coins, and the two videos that earn a piece.
#include "game/wardrobe_ui/SkinForm.h"
#include "game/wardrobe_ui/WardrobePay.h"

#include "game/data/tables/QKSkinInfo.h"
#include "game/sdk/RewardVideo.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"

namespace qk::main {

void SkinForm::OnBtnUseClick() {
    FormParts::PlaySound(FormParts::PressSound);
    SkinService::Instance().UseSkin();
}

void SkinForm::OnBtnGoldClick() {
    FormParts::PlaySound(FormParts::PressSound);
    SkinService& skins = SkinService::Instance();
    const QKSkinInfo* row = skins.GetSkinInfoById(m_CurrSkinId);
    // A second press before the page redraws finds the skin owned and pays nothing.
    if (!row || skins.HasSkinById(m_CurrSkinId)) return;
    if (!WardrobePay::PayOrShop(row->Cost())) return;
    skins.AddSkin(m_CurrSkinId, 1, true);
}

void SkinForm::OnAdBtnClick() { ShowPieceVideo(PiecePlacement, false); }

void SkinForm::OnUseTryBtnClick() { ShowPieceVideo(TrialPlacement, true); }

void SkinForm::ShowPieceVideo(const char* placement, bool trial) {
    FormParts::PlaySound(FormParts::PressSound);
    // The piece goes to the skin shown at the press, whatever is selected when the video ends.
    const int skinId = m_CurrSkinId;
    m_Offer.ShowRewardAd(this, RewardVideo(placement), [this, skinId, trial] {
        SkinService::Instance().RefreshSkinUnLockData(skinId, 1, trial);
        m_Offer.Open();
    });
}

}  // namespace qk::main
