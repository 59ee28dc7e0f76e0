// The unlock notice's text and icon, its fly-away to the home screen's button, and the chain of notices.
#include "game/menus/UnlockForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/battle/GameService.h"
#include "game/services/OtherDataService.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/ContentSizeFitter.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"
#include "runtime/tween/UITweens.h"

namespace qk::main {
namespace {

// Shows one unlocked feature per opening. OnInit looks up the panel, text and four icon nodes
// once, and OnOpen puts back whatever a previous flight changed before naming the feature. The
// continue button starts FlyToTarget, a timed sequence that ends in CloseForm, and OnClose then
// asks OtherDataService for what comes next. showAnim ties these together: it is set at the press,
// blocks further flights, and is cleared at close and again at the next opening.
constexpr const char* kOwner = "UnlockForm";
// Compared with a squared length, so it stands for a distance of 0.00001 units from the origin.
constexpr float kSamePlaceSquared = 1e-10f;

// Accepts the id boxed as the enum or as a plain int, since any_cast matches the exact type. The
// pointer form gives null on a mismatch instead of throwing, so an empty or foreign payload ends
// as None, which has no name and no icon.
UIFormId FeatureOf(const std::any& userData) {
    if (const auto* id = std::any_cast<UIFormId>(&userData)) return *id;
    if (const auto* id = std::any_cast<int>(&userData)) return static_cast<UIFormId>(*id);
    return UIFormId::None;
}

}  // namespace

std::string_view UnlockForm::FeatureNameKey(UIFormId uiformId) {
    switch (uiformId) {
        case UIFormId::TurnTableForm: return "1108";
        case UIFormId::SevenDayTaskForm: return "1119";
        case UIFormId::RankForm: return "1106";
        case UIFormId::ChallengeForm: return "4062";
        default: return {};
    }
}

void UnlockForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    mImageBg = FormParts::Find<engine::Image>(root, kOwner, "Contain/ContentNode");
    mIconNode = FormParts::Find<engine::Transform>(root, kOwner, "Contain/ContentNode/Slider/Node/IconNode");
    const std::string icons = "Contain/ContentNode/Slider/Node/IconNode/";
    mTask = FormParts::Find<engine::GameObject>(root, kOwner, icons + "Image_Task");
    mTurntable = FormParts::Find<engine::GameObject>(root, kOwner, icons + "Image_Turntable");
    mChllenge = FormParts::Find<engine::GameObject>(root, kOwner, icons + "Image_Chllenge");
    mRank = FormParts::Find<engine::GameObject>(root, kOwner, icons + "Image_Rank");
    mTextLanguage = FormParts::Find<LanguageChange>(root, kOwner, "Contain/ContentNode/Slider/Text_Tip");
    mText_Tip = FormParts::Find<engine::Text>(root, kOwner, "Contain/ContentNode/Slider/Text_Tip");
    mContentSizeFitter = FormParts::Find<engine::ContentSizeFitter>(root, kOwner, "Contain/ContentNode/Slider");
    FormParts::OnClick(root, kOwner, "Contain/Button_Continue", [this] { OnBtnContinueClick(); });
}

void UnlockForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The fitter stays off while text and icons change and comes back on at the end, when the
    // content is final.
    if (engine::ContentSizeFitter* fitter = mContentSizeFitter.Get()) fitter->SetEnabled(false);
    uiformId = FeatureOf(userData);
    // Marked at opening, so the state is already changed when OnClose asks for the next notice.
    OtherDataService::Instance().ChangeUnlockState(static_cast<int>(uiformId));
    // A finished flight leaves the icon at its target, and one cut short can leave it enlarged.
    if (engine::Transform* icon = mIconNode.Get()) {
        icon->SetLocalPosition(engine::Vector3::Zero());
        icon->SetLocalScale(engine::Vector3::One());
    }
    const std::string_view key = FeatureNameKey(uiformId);
    const appfw::LocalizationComponent* localization = GameEntryBase::Localization;
    // Without a key or a localization component the name is empty, and the tip is still refreshed.
    std::string name = key.empty() || !localization ? std::string() : localization->GetString(std::string(key));
    if (LanguageChange* text = mTextLanguage.Get()) {
        text->InsertLanguage(TipText, std::move(name));
        text->RefreshLanguage();
    }
    // The tests exclude one another, so at most one icon shows; an id outside these four hides
    // them all.
    FormParts::SetShown(mTask, uiformId == UIFormId::SevenDayTaskForm);
    FormParts::SetShown(mTurntable, uiformId == UIFormId::TurnTableForm);
    FormParts::SetShown(mChllenge, uiformId == UIFormId::ChallengeForm);
    FormParts::SetShown(mRank, uiformId == UIFormId::RankForm);
    const engine::Color opaque{1.0f, 1.0f, 1.0f, 1.0f};
    // Undoes the fade, which ends with both colours at alpha 0.
    if (engine::Image* panel = mImageBg.Get()) panel->SetColor(opaque);
    if (engine::Text* tip = mText_Tip.Get()) tip->SetColor(opaque);
    showAnim = false;
    if (engine::ContentSizeFitter* fitter = mContentSizeFitter.Get()) fitter->SetEnabled(true);
}

void UnlockForm::OnClose(bool isShutdown, const std::any& userData) {
    showAnim = false;
    // Stops a move or scale still running, which would otherwise work against the reset at the
    // next opening.
    if (engine::Transform* icon = mIconNode.Get()) tween::KillTweens(*icon);
    UGuiForm::OnClose(isShutdown, userData);
    if (!isShutdown) OtherDataService::Instance().ShowForm();
}

void UnlockForm::OnBtnContinueClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // Tested after the sound: a repeated press still clicks but starts no second sequence.
    if (showAnim) return;
    showAnim = true;
    StartSequence(FlyToTarget());
}

engine::Sequence UnlockForm::FlyToTarget() {
    showAnim = true;
    co_await engine::WaitSeconds(FlyDelaySeconds);
    // Without a tween manager (a bare form world) nothing moves, and the notice closes on time all the same.
    const bool tweens = tween::TweenManager::Current() != nullptr;
    const engine::Color clear{1.0f, 1.0f, 1.0f, 0.0f};
    if (tweens) {
        if (engine::Image* panel = mImageBg.Get()) tween::ColorTo(*panel, clear, FadeSeconds);
        if (engine::Text* tip = mText_Tip.Get()) tween::ColorTo(*tip, clear, FadeSeconds);
        if (engine::Transform* icon = mIconNode.Get()) tween::Scale(*icon, GrowScale, GrowSeconds);
    }
    co_await engine::WaitSeconds(GrowSeconds);
    // Read after the grow wait, not at the press. A zero vector means there is no button to fly
    // to: the notice then closes after about 0.1 + 0.2 = 0.3 seconds, against 0.8 seconds with the
    // flight.
    const engine::Vector3 target = GameService::Instance().GetPos(uiformId);
    if (target.SqrMagnitude() >= kSamePlaceSquared) {
        if (engine::Transform* icon = mIconNode.Get(); icon && tweens) {
            tween::Move(*icon, target, FlySeconds);
            // Shrinks from 1.3 back to 1 over the same 0.5 seconds as the move, so the icon
            // arrives at normal size.
            tween::Scale(*icon, 1.0f, FlySeconds);
        }
        co_await engine::WaitSeconds(FlySeconds);
    }
    CloseForm();
}

void UnlockForm::CloseForm() {
    // showAnim stays set until the close: a press during the close animation starts no second flight.
    FormParts::CloseAnimated(*this);
}

}  // namespace qk::main
