// The tutorial's timeline of tips, its taps, its completion and its early end.
#include "game/battle_ui/GuideForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/GameService.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/SDKManager.h"
#include "game/services/NetDataService.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Leads the player through five tips, letting the battle run during the waits between them and
// stopping it while a tip is up. ContinueNext waits, moves mGuideType on by one, shows that tip
// and starts SuspendGame, which opens the mask for presses after a delay; the press frees the
// battle and starts ContinueNext again. After the fifth tip that step ends the tutorial through
// Complete, while the skip button and FinishGuide end it early. Each end sets `skip`, which the
// handlers check so that a later end is dropped.
constexpr const char* kForm = "GuideForm";

engine::Transform* FindNode(engine::Transform& root, const std::string& path) {
    engine::Transform* node = root.Find(path);
    if (!node) QKDebug::Error(std::string(kForm) + ": the template has no '" + path + "'.");
    return node;
}

// "tutorial_begin" and "tutorial_complete" carry the player's A/B group.
void SendWithAbGroup(std::string_view eventName) {
    SDKManager& sdk = SDKManager::Instance();
    // The dictionary belongs to the SDK singleton and is filled for other events too, so keys left
    // from an earlier one must go first.
    sdk.ParameDict.clear();
    sdk.ParameDict["kt_abtest_mode"] = NetDataService::Instance().ABTestValue();
    sdk.NewOnEventCount(eventName, sdk.ParameDict);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool enabled) {
    if (engine::Button* target = button.Get()) target->SetInteractable(enabled);
}

// The tutorial is over either way: the snake keeps its score for the next battle.
void StoreDone() {
    GameService::Instance().CanMove = false;
    PlayerService::Instance().SetNoviceGuide(true);
    GameService::Instance().GuideFinish();
}

}  // namespace

void GuideForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    for (int i = 0; i < 5; ++i) mTipNode[i] = FindNode(root, "TipNode/Tip" + std::to_string(i + 1));
    mSpeedUpNode = FindNode(root, "SpeedUpNode");
    mJoystickNode = FindNode(root, "JoystickNode");
    mMiniMapForm = FindNode(root, "MiniMapForm");
    mMiniMapSelectTran = FindNode(root, "MiniMapForm/MiniMapSelect");
    mImage_Mask = FindNode(root, "Image_Mask");
    // The mask's node and its button are kept apart, so that the mask can be on screen before it
    // accepts a press.
    mBtnMask = FormParts::Find<engine::Button>(root, kForm, "Image_Mask");
    mText_Tip = FindNode(root, "Text_Tip");
    mSkipBtn = FormParts::Find<engine::Button>(root, kForm, "ButtonSkip");
    // Subscribed here and not in OnOpen, so that a reopened form does not answer one press twice.
    if (engine::Button* mask = mBtnMask.Get()) mask->OnClick().Subscribe([this] { OnButtonClick(); });
    if (engine::Button* skipButton = mSkipBtn.Get()) skipButton->OnClick().Subscribe([this] { OnSkipBtnClick(); });
}

void GuideForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    SendWithAbGroup("tutorial_begin");
    // Reset before ContinueNext starts, which reads None as "Tip1 comes next".
    mGuideType = GuideType::None;
    skip = false;
    OnHide();
    FormParts::SetShown(mSkipBtn, false);
    StartSequence(ContinueNext());
}

void GuideForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // The guide counts as done after any close, even when neither Complete nor EndEarly has run.
    PlayerService::Instance().SetNoviceGuide(true);
    // A step still waiting would otherwise go on to show its tip on the closed form.
    StopAllSequences();
}

// The skip button is left out on purpose: it appears with Tip1 and stays through the later tips,
// so OnOpen hides it separately.
void GuideForm::OnHide() {
    for (const auto& tip : mTipNode) FormParts::SetShown(tip, false);
    FormParts::SetShown(mSpeedUpNode, false);
    FormParts::SetShown(mJoystickNode, false);
    FormParts::SetShown(mMiniMapForm, false);
    FormParts::SetShown(mImage_Mask, false);
    FormParts::SetShown(mText_Tip, false);
    SetInteractable(mBtnMask, false);
}

// The wait is chosen by the tip just shown, not the coming one: 1 s before Tip1, then 2 s before
// Tip2, 3 s before Tip3 and 5 s before Tip4. Tip5 follows Tip4 without a wait.
float GuideForm::WaitBefore(GuideType shown) {
    switch (shown) {
        case GuideType::None: return 1.0f;
        case GuideType::Tip1: return 2.0f;
        case GuideType::Tip2: return 3.0f;
        case GuideType::Tip3: return 5.0f;
        case GuideType::Tip4:
        case GuideType::Tip5: return 0.0f;
    }
    return 0.0f;
}

void GuideForm::OnButtonClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // After an end, a press must neither let the battle move again nor start another step.
    if (skip) return;
    GameService::Instance().CanMove = true;
    OnHide();
    StartSequence(ContinueNext());
}

engine::Sequence GuideForm::ContinueNext() {
    const GuideType shown = mGuideType;
    // Tested before the increment below, so mGuideType does not go past the last tip.
    if (shown == GuideType::Tip5) {
        Complete();
        co_return;
    }
    if (const float wait = WaitBefore(shown); wait > 0.0f) co_await engine::WaitSeconds(wait);
    mGuideType = static_cast<GuideType>(static_cast<int>(shown) + 1);
    ShowTip();
    StartSequence(SuspendGame());
}

void GuideForm::ShowTip() {
    const int index = static_cast<int>(mGuideType) - 1;
    if (index < 0 || index >= 5) return;
    FormParts::SetShown(mTipNode[index], true);
    SDKManager& sdk = SDKManager::Instance();
    switch (mGuideType) {
        case GuideType::Tip1:
            FormParts::SetShown(mJoystickNode, true);
            FormParts::SetShown(mSkipBtn, true);
            sdk.OnEventCount("guide_noob_1", {});
            break;
        case GuideType::Tip3:
            FormParts::SetShown(mSpeedUpNode, true);
            FormParts::SetShown(mJoystickNode, true);
            sdk.OnEventCount("guide_noob_2", {});
            break;
        case GuideType::Tip4:
            FormParts::SetShown(mMiniMapForm, true);
            FormParts::SetShown(mMiniMapSelectTran, true);
            sdk.OnEventCount("guide_noob_3", {});
            break;
        case GuideType::Tip5:
            FormParts::SetShown(mMiniMapForm, true);
            FormParts::SetShown(mMiniMapSelectTran, false);
            sdk.OnEventCount("guide_noob_4", {});
            break;
        // Tip2 shows just its own node and the mask and sends no event, which is why Tip3 sends
        // "guide_noob_2".
        case GuideType::Tip2:
        case GuideType::None: break;
    }
    FormParts::SetShown(mImage_Mask, true);
}

engine::Sequence GuideForm::SuspendGame() {
    GameService::Instance().CanMove = false;
    // Until the delay is over the mask's button stays disabled, so a hasty tap cannot dismiss a
    // tip unread. The hint text and the button come on together.
    co_await engine::WaitSeconds(TipCloseDelaySeconds);
    FormParts::SetShown(mText_Tip, true);
    SetInteractable(mBtnMask, true);
}

void GuideForm::Complete() {
    // Set before anything else, so that a press or a FinishGuide call arriving during the ending
    // is dropped.
    skip = true;
    StoreDone();
    SendWithAbGroup("tutorial_complete");
    LeaveForNextBattle();
}

void GuideForm::OnSkipBtnClick() {
    FormParts::PlaySound(FormParts::PressSound);
    if (skip) return;
    EndEarly("guide_skip");
}

// Once the tutorial has ended a second end would load the next battle twice.
void GuideForm::FinishGuide() {
    if (skip) return;
    EndEarly("guide_dead");
}

void GuideForm::EndEarly(std::string_view eventName) {
    skip = true;
    StoreDone();
    SDKManager& sdk = SDKManager::Instance();
    sdk.ParameDict.clear();
    // Reports the tip reached, so an end at Tip3 names that tip. Before the first tip there is
    // none to name, and the event goes out without the key.
    if (mGuideType != GuideType::None) sdk.ParameDict["KT_number"] = std::to_string(static_cast<int>(mGuideType));
    sdk.OnEventCount(eventName, sdk.ParameDict);
    LeaveForNextBattle();
}

void GuideForm::LeaveForNextBattle() {
    if (appfw::EntityComponent* entities = GameEntryBase::Entity) {
        const int player = PlayerService::Instance().PlayerEntityID;
        // The player's entity may already be gone at this point, so it is hidden only if it still
        // exists.
        if (entities->HasEntity(player)) entities->HideEntity(player);
    }
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::LoadingForm, {});
    Close(true);
}

}  // namespace qk::main
