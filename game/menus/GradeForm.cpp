// The rating prompt's two pages, its stars and the one-second wait before a choice takes effect.
#include "game/menus/GradeForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

// Runs the rating prompt around one flag, mSelect, which is set from a star press until its
// outcome. OnSelect lights the stars and schedules Decide, which either opens the review and
// closes, or turns to the second page and clears the flag. However the form closes, OnClose drops
// the pending timer, and outside a shutdown it moves the pop-up queue on.
constexpr int ReviewStars = 5;

}  // namespace

void GradeForm::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

void GradeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    for (std::size_t i = 0; i < StarButtons.size(); ++i) {
        if (engine::Button* star = StarButtons[i].Get())
            star->OnClick().Subscribe([this, index = static_cast<int>(i)] { OnSelect(index); });
    }
    if (engine::Button* close = CloseButton.Get()) close->OnClick().Subscribe([this] { OnCloseForm(); });
    // Only reports a mismatch, expecting FiveStars + 1 = 5 of each. The loops go by the real
    // sizes, so a shorter list is not overrun.
    if (StarButtons.size() != FiveStars + 1 || StarArr.size() != FiveStars + 1)
        engine::Log::Error("GradeForm: the template gives " + std::to_string(StarButtons.size()) + " star buttons and " +
                           std::to_string(StarArr.size()) + " lit stars, not 5 of each.");
}

void GradeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    mSelect = false;
    FormParts::SetShown(Node1, true);
    FormParts::SetShown(Node2, false);
    for (const auto& star : StarArr) FormParts::SetShown(star, false);
    PlayerService::Instance().AddGradeTime(1);
}

// The timer is cancelled here so that Decide cannot run on a form that has closed.
void GradeForm::OnClose(bool isShutdown, const std::any& userData) {
    if (timer::TimerScheduler* timers = GameEntryBase::Timer) timers->Cancel(mTimer);
    mTimer = {};
    mSelect = false;
    UGuiForm::OnClose(isShutdown, userData);
    // A shutdown closes every form, so the next pop-up must not be opened then.
    if (!isShutdown) UIManager::ContinuePopUp();
}

void GradeForm::OnSelect(int index) {
    if (mSelect || index < 0 || index > FiveStars) return;
    mSelect = true;
    // Lights each star up to the chosen one: index 2 turns on stars 0, 1 and 2 and turns off 3 and
    // 4.
    for (std::size_t k = 0; k < StarArr.size(); ++k) FormParts::SetShown(StarArr[k], static_cast<int>(k) <= index);
    timer::TimerScheduler* timers = GameEntryBase::Timer;
    if (!timers) return;
    timers->Cancel(mTimer);
    mTimer = timers->Once(ChoiceSeconds, [this, index] { Decide(index); }, timer::TimerClock::Game, *this);
}

// With index 4 mSelect stays set, so presses during the close animation are ignored until OnClose
// clears it. Any lower index clears it at once, which makes the close button work on the second
// page.
void GradeForm::Decide(int index) {
    if (index == FiveStars) {
        if (PlatformComponent* platform = PlatformComponent::Current()) platform->GotoReview(ReviewStars);
        PlayerService::Instance().ChangeGradeState(true);
        DoClose();
        return;
    }
    FormParts::SetShown(Node1, false);
    FormParts::SetShown(Node2, true);
    mSelect = false;
}

void GradeForm::OnCloseForm() {
    if (mSelect) return;
    FormParts::PlaySound(FormParts::CloseSound);
    DoClose();
}

void GradeForm::DoClose() { FormParts::CloseAnimated(*this); }

}  // namespace qk::main
