// The install reward's video, preview, download page and claim.
#include "game/menus/SpecialRewardForm.h"

#include "framework/core/QKDebug.h"
#include "game/progression/TestAdService.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/MsgDialogData.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/ui/VideoPlayer.h"

namespace qk::main {
namespace {

// Runs the install reward pop-up, from its video and preview snake to the claim that pays. The
// claim button starts a query at TestAdService; the answer reaches OnInstallAnswer through a
// callback, which either shows a tip or grants and closes. Two fields carry state across that gap:
// m_Opening tells whether an answer belongs to the present opening, and m_Querying holds back a
// second query.
constexpr const char* Owner = "SpecialRewardForm";

}  // namespace

void SpecialRewardForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    vPlayer = FormParts::Find<engine::VideoPlayer>(root, Owner, "Contain/Video/Video Player");
    mUISnakeEntity = FormParts::Find<UISnakeEntity>(root, Owner, "Contain/SnakeNode");
    mFinger = FormParts::Find<engine::GameObject>(root, Owner, "Contain/Finger");
    FormParts::OnClick(root, Owner, "Contain/Btn_Close", [this] { OnBtnCloseClick(); });
    FormParts::OnClick(root, Owner, "Contain/BtnDown", [this] { OnBtnDownClick(); });
    FormParts::OnClick(root, Owner, "Contain/BtnReward", [this] { OnBtnGetRewardClick(); });
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) preview->Init(mCurvy_Sin);
}

void SpecialRewardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ++m_Opening;
    m_Querying = false;
    SDKManager::Instance().ShowNativeBanner(UIFormId::SpecialRewardForm);
    if (UISnakeEntity* preview = mUISnakeEntity.Get())
        preview->ChangeSkin(TestAdService::SpecialRewardSkinId, std::nullopt);
    StartSequence(ShowFinger());
    if (engine::VideoPlayer* player = vPlayer.Get(); player && player->HasClip()) player->Play();
    TestAdService::ReportEvent("download_reward_show", true, "kt_abtest_mode");
}

void SpecialRewardForm::OnClose(bool isShutdown, const std::any& userData) {
    // The number moves on at closing too, because the form object may outlive its closing and then
    // pass the null test in the callback. A query sent during opening 1 finds 2 here and is
    // dropped.
    ++m_Opening;
    m_Querying = false;
    UGuiForm::OnClose(isShutdown, userData);
    SDKManager::Instance().CloseNativeBanner(UIFormId::SpecialRewardForm);
    if (!isShutdown) UIManager::ContinuePopUp();
    if (engine::VideoPlayer* player = vPlayer.Get()) player->Stop();
    TestAdService::ReportEvent("download_reward_close", false, "KT_abtest_mode");
}

UISnakeEntity* SpecialRewardForm::Preview() const { return mUISnakeEntity.Get(); }

engine::Sequence SpecialRewardForm::ShowFinger() {
    // Hidden first, so a finger left showing by an earlier opening does not appear before the
    // delay has passed.
    FormParts::SetShown(mFinger, false);
    co_await engine::WaitSeconds(FingerDelaySeconds);
    FormParts::SetShown(mFinger, true);
}

void SpecialRewardForm::OnBtnCloseClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    FormParts::CloseAnimated(*this);
}

void SpecialRewardForm::OnBtnDownClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    TestAdService::ReportEvent("download_reward_click", true, "kt_abtest_mode");
    TestAdService::Instance().ShowDownLoadWebPage();
}

void SpecialRewardForm::OnBtnGetRewardClick() {
    if (m_Querying) return;
    FormParts::PlaySound(FormParts::CloseSound);
    // Raised before the query starts: were the answer to come within the call itself,
    // OnInstallAnswer would lower the flag, and raising it afterwards would block the button for
    // good.
    m_Querying = true;
    TestAdService::Instance().QueryInstall(
        [form = engine::Ref<SpecialRewardForm>(this), opening = m_Opening](bool installed) {
            SpecialRewardForm* alive = form.Get();
            if (alive && alive->m_Opening == opening) alive->OnInstallAnswer(installed);
        });
}

void SpecialRewardForm::OnInstallAnswer(bool installed) {
    // Lowered for both answers, so a player who has not installed yet can claim again in the same
    // opening.
    m_Querying = false;
    TestAdService& service = TestAdService::Instance();
    QKDebug::Log("下载 ：" + std::to_string(service.TestAdData().mDownLoadApp));
    TestAdService::ReportEvent("download_reward_receive", false, "KT_abtest_mode", {{"KT_gold", installed ? "1" : "2"}});
    if (!installed) {
        UIManager::ShowTip(MsgDialogData(TestAdService::NotInstalledTip, "", TestAdService::TipSeconds));
        return;
    }
    // The grant comes before the closing animation and does not depend on its end.
    service.GetSpecialReward();
    FormParts::CloseAnimated(*this);
}

}  // namespace qk::main
