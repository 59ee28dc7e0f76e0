// The HUD's bottom hint bar (a coin, a kill, the top ten: 4 s, the newest replacing the one showing)
// and the achievement tip that pops up in the middle of the screen.
#include "framework/core/GameEntryBase.h"
#include "game/battle_ui/BattleForm.h"
#include "game/data/SoundExtension.h"
#include "game/ui/LanguageChange.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/timer/TimerScheduler.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// Both names must match the trigger and the state in the hint bar's animator controller. The same
// opening state serves every hint type.
constexpr std::string_view kCloseTrigger = "Close";
constexpr std::string_view kOpenState = "KillHintOpenAnim";

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

void BattleForm::OnBottomHintShow(appfw::EventSender sender, const appfw::GameEventArgs& args) {
    const auto* e = appfw::EventArgsAs<ShowBottomHintEventArgs>(args, "BattleForm");
    if (!e) return;
    // Stops the old hint's timer, whose completion would otherwise hide the new hint early. The
    // bar stays active, so the replacement does not blink.
    if (isShowBottomHint) CancelBottomHint();
    ShowBottomHint(e->hintType, e->mLanguageId);
}

void BattleForm::ShowBottomHint(HintType hintType, int languageId) {
    // The lifetime kill count is booked by the battle with the kill itself, not by this display.
    isShowBottomHint = true;
    if (engine::Transform* bar = mBG_BottomHint.Get()) bar->gameObject().SetActive(true);
    if (engine::Animator* animator = mBG_KillHint_Anim.Get()) {
        // The replaced hint may have set Close in its last second without the animator using it
        // yet; left pending, it would close the new hint at once. Playing from time 0 restarts the
        // opening even if that state is already running.
        animator->ResetTrigger(kCloseTrigger);
        animator->Play(kOpenState, 0.0f);
    }
    SetShown(mImage_Kill, hintType == HintType::Kill);
    SetShown(mImage_TopTen, hintType == HintType::TopTen);
    SetShown(mImage_Coin, hintType == HintType::GetCoin);
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) {
        // Repeated here because ShowBottomHint is public and can be called without
        // OnBottomHintShow cancelling first. Only one timer may drive the bar.
        timers->Cancel(bottomHintTimer);
        timer::TimerDesc desc;
        desc.Duration = bottomHintShowTime;
        desc.Owner = *this;
        desc.OnUpdate = [this](float elapsed) { OnBottomHintTick(elapsed); };
        desc.OnComplete = [this] { HideBottomHint(); };
        bottomHintTimer = timers->Start(std::move(desc));
    }
    if (LanguageChange* label = mHintLanguage.Get()) label->RefreshLanguageWithId(languageId);
}

void BattleForm::OnBottomHintTick(float elapsedSeconds) {
    // With the default 4 s, closing starts once more than 3 s have passed. The trigger is then set
    // on each later tick until the timer completes, which is why ShowBottomHint resets it.
    if (elapsedSeconds <= bottomHintShowTime - 1.0f) return;
    engine::Animator* animator = mBG_KillHint_Anim.Get();
    if (animator && animator->Controller()) animator->SetTrigger(kCloseTrigger);
}

void BattleForm::HideBottomHint() {
    if (engine::Transform* bar = mBG_BottomHint.Get()) bar->gameObject().SetActive(false);
    isShowBottomHint = false;
    bottomHintTimer = {};
}

// Stops only the timer; the bar and isShowBottomHint stay as they are, for the caller to replace
// or hide.
void BattleForm::CancelBottomHint() {
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(bottomHintTimer);
    bottomHintTimer = {};
}

void BattleForm::ShowAchievementTip(int id) {
    if (LanguageChange* label = mText_Language.Get()) label->RefreshLanguageWithId(id);
    if (appfw::SoundComponent* sound = GameEntryBase::Sound) SoundExtension::PlaySoundById(*sound, AchievementSoundId);
    // The earlier tip's sequence would hide this one 3.5 s after its own start.
    StopSequence(mAchievementSequence);
    // Stopping the sequence does not end a scale tween it already started, and that tween would
    // fight the new one over the node's scale.
    if (engine::Transform* node = mAchievementNode.Get()) tween::KillTweens(*node);
    mAchievementSequence = StartSequence(ShowAchievement());
}

// Grows from 0 to 1.4 by 1.2 in 0.3 s, then settles to 1 in 0.2 s. The settling is not awaited, so
// the 3 s wait overlaps it and the tip hides about 3.3 s after its start.
engine::Sequence BattleForm::ShowAchievement() {
    engine::Transform* node = mAchievementNode.Get();
    if (!node) co_return;
    // The node can be destroyed while the sequence waits, so it is looked up again through this
    // reference after the first wait.
    const engine::Ref<engine::Transform> tip = node;
    node->SetLocalScale(engine::Vector3::Zero());
    tween::Scale(*node, engine::Vector3(1.4f, 1.2f, 1.0f), 0.3f);
    co_await engine::WaitSeconds(0.3f);
    if (engine::Transform* shown = tip.Get()) tween::Scale(*shown, engine::Vector3::One(), 0.2f);
    co_await engine::WaitSeconds(3.0f);
    InitAchievement();
}

void BattleForm::InitAchievement() {
    if (engine::Transform* node = mAchievementNode.Get()) {
        // The tweens go first, since one still running would scale the node up again after it was
        // set to 0.
        tween::KillTweens(*node);
        node->SetLocalScale(engine::Vector3::Zero());
    }
}

}  // namespace qk::main
