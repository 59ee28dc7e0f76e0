// The skin-trial offer's preview, its two buttons and the way on to the next battle.
#include "game/battle_ui/TryUseForm.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle_ui/BattleOffers.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Presents a skin for trial and leads on to the loading screen. OnOpen takes the skin id that the
// preview shows and the video reward later grants, then opens the offer. The video and the later
// button both end in CloseForm, which alone moves on to the next screen.
constexpr const char* kForm = "TryUseForm";

}  // namespace

void TryUseForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    mUISnakeEntity = FormParts::Find<UISnakeEntity>(root, kForm, "Contain/RawImageBg/SnakeNode");
    // Init comes once here, before OnOpen gives the preview its first skin.
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) preview->Init(mCurvy_Sin);
    if (auto* ad = FormParts::Find<engine::Button>(root, kForm, "Contain/Button_Ad")) ad->OnClick().Subscribe([this] { OnAdBtnClick(); });
    if (auto* later = FormParts::Find<engine::Button>(root, kForm, "Contain/Button_Later"))
        later->OnClick().Subscribe([this] { OnLaterBtnClick(); });
}

void TryUseForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast returns null for a missing or differently typed value instead
    // of throwing; the id is then 0 and the error is logged.
    const int* skin = std::any_cast<int>(&userData);
    if (!skin) QKDebug::Error("TryUseForm: opened without a skin id.");
    m_CurrSkinId = skin ? *skin : 0;
    m_Offer.Open();
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) preview->ChangeSkin(m_CurrSkinId, std::nullopt);
    SDKManager& sdk = SDKManager::Instance();
    // The dictionary belongs to the shared manager; clearing it keeps an earlier event's
    // parameters out of this one, and emplace would not replace an existing key.
    sdk.ParameDict.clear();
    sdk.ParameDict.emplace("game_event", "1");
    sdk.OnEventCount("pop_up_skin_show", sdk.ParameDict);
}

void TryUseForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    UGuiForm::OnClose(isShutdown, userData);
}

UISnakeEntity* TryUseForm::Preview() const { return mUISnakeEntity.Get(); }

void TryUseForm::OnAdBtnClick() {
    BattleOffers::PressSkinVideo(m_Offer, this, AdPlacement, [this] {
        SkinService::Instance().RefreshSkinUnLockData(m_CurrSkinId, TrialPieces, true);
        CloseForm();
    });
}

void TryUseForm::OnLaterBtnClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // The press always sounds, but only the one that settles the offer closes the form.
    if (m_Offer.Settle()) CloseForm();
}

void TryUseForm::CloseForm() {
    // The callback captures nothing and finds the form by id, so it does not depend on this object
    // once the animation ends.
    FormParts::PlayCloseThen(*this, [] {
        appfw::UIComponent* ui = GameEntryBase::UI;
        if (UIExtension::HasUIForm(ui, UIFormId::TryUseForm)) UIExtension::CloseUIForm(ui, UIFormId::TryUseForm);
        // A loading form still being loaded counts as present, which prevents a second one.
        if (!UIExtension::HasUIForm(ui, UIFormId::LoadingForm) && !UIExtension::IsLoadingUIForm(ui, UIFormId::LoadingForm))
            UIExtension::OpenUIForm(ui, UIFormId::LoadingForm, {});
    });
}

}  // namespace qk::main
