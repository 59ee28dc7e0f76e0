// The season result's two pages, the reward skin's grant and the season's end on closing.
#include "game/menus/CongratulationsForm.h"

#include "framework/ui/UIUtils.h"
#include "game/menus/RankItems.h"
#include "game/progression/RankService.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// Leads the player from the season's rank to its reward skin, if there is one, and ends the season
// on the way out. Opening copies the skin id and the player's rank data from RankService, and the
// buttons work from that copy. They only record the outcome and start the animated close; OnClose
// then decides from m_Seen whether the season's data is cleared, so a button must set that flag
// before it calls DoClose.
constexpr int RewardSkinSource = 4;  // granted as a reward

}  // namespace

void CongratulationsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    mReward1 = FormParts::Find<engine::GameObject>(root, "CongratulationsForm", "Contain/Reward1");
    mImage_Rank = FormParts::Find<engine::Image>(root, "CongratulationsForm", "Contain/Reward1/Image_Rank");
    Light = FormParts::Find<engine::Transform>(root, "CongratulationsForm", "Contain/Reward1/Image_Light/Image");
    mReward2 = FormParts::Find<engine::GameObject>(root, "CongratulationsForm", "Contain/Reward2");
    mUISnakeEntity = FormParts::Find<UISnakeEntity>(root, "CongratulationsForm", "Contain/Reward2/SnakeNode");
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) preview->Init(mCurvy_Sin);
    mLanguageTip = FormParts::Find<LanguageChange>(root, "CongratulationsForm", "Contain/Text_Tip");
    mBtnOkTran = FormParts::Find<engine::GameObject>(root, "CongratulationsForm", "Contain/Button_Ok");
    mBtnReceiveTran = FormParts::Find<engine::GameObject>(root, "CongratulationsForm", "Contain/Button_Receive");
    FormParts::OnClick(root, "CongratulationsForm", "Contain/Button_Ok", [this] { OnBtnOkClick(); });
    FormParts::OnClick(root, "CongratulationsForm", "Contain/Button_Receive", [this] { OnBtnReceiveClick(); });
}

void CongratulationsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_Page = Page::Rank;
    m_Received = false;
    m_Seen = false;
    FormParts::SetShown(mReward1.Get(), true);
    FormParts::SetShown(mReward2.Get(), false);
    FormParts::SetShown(mBtnOkTran.Get(), true);
    FormParts::SetShown(mBtnReceiveTran.Get(), false);
    RankService& league = RankService::Instance();
    mSkinId = league.GetRankRewardSkinId();
    // The skin page is still hidden here, so the preview is already dressed when OK reveals it. An
    // id of 0 or less means no skin, the same test both button handlers use.
    if (UISnakeEntity* preview = mUISnakeEntity.Get(); preview && mSkinId > 0) preview->ChangeSkin(mSkinId, std::nullopt);
    mData = league.GetRankData().PlayerData;
    UIUtils::ReplaceImageInAtlas(mImage_Rank.Get(), RankSprites::RankBadge(mData.CurrRank), false);
    if (LanguageChange* tip = mLanguageTip.Get()) tip->RefreshLanguageWithId(RankTip);
    // A spin left from an earlier opening is stopped first, and the angle reset, so that each
    // opening turns the light from the same position.
    m_LightTurn.Kill();
    if (engine::Transform* light = Light.Get()) {
        light->SetLocalEulerAngles(engine::Vector3::Zero());
        m_LightTurn = tween::LocalSpin(*light, {0.0f, 0.0f, -360.0f}, LightTurnSeconds);
    }
}

void CongratulationsForm::OnClose(bool isShutdown, const std::any& userData) {
    m_LightTurn.Kill();
    // Even after OK or receive, a shutdown during the close animation leaves the season uncleared.
    if (m_Seen && !isShutdown) RankService::Instance().ClearData();
    m_Seen = false;
    UGuiForm::OnClose(isShutdown, userData);
    if (!isShutdown) UIManager::ContinuePopUp();
}

void CongratulationsForm::OnBtnOkClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // Without a skin this page is the last one, so OK itself counts as having seen the result.
    if (mSkinId <= 0) {
        m_Seen = true;
        DoClose();
        return;
    }
    m_Page = Page::Skin;
    FormParts::SetShown(mReward1.Get(), false);
    FormParts::SetShown(mReward2.Get(), true);
    FormParts::SetShown(mBtnOkTran.Get(), false);
    FormParts::SetShown(mBtnReceiveTran.Get(), true);
    if (LanguageChange* tip = mLanguageTip.Get()) tip->RefreshLanguageWithId(SkinTip);
}

void CongratulationsForm::OnBtnReceiveClick() {
    FormParts::PlaySound(FormParts::PressSound);
    if (m_Received || mSkinId <= 0) return;
    // Set before the grant and the close, because the button can be pressed again while the close
    // animation plays; that second press stops at the check above.
    m_Received = true;
    m_Seen = true;
    SkinService::Instance().AddSkin(mSkinId, RewardSkinSource, false);
    DoClose();
}

void CongratulationsForm::DoClose() { FormParts::CloseAnimated(*this); }

UISnakeEntity* CongratulationsForm::Preview() const { return mUISnakeEntity.Get(); }

}  // namespace qk::main
