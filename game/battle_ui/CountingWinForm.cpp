// The victory splash's effect, its timeline and the hand-over to the results screen.
#include "game/battle_ui/CountingWinForm.h"

#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/data/SoundExtension.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"

namespace qk::main {

// Plays a short timed splash and then opens the results screen with the entry it was given. OnInit
// finds the parts and hides the effect; each OnOpen stops movement, stores the entry, sorts the
// effect and starts ShowEffect, which runs the timeline and closes the form.
void CountingWinForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    InitEffect();
}

void CountingWinForm::InitEffect() {
    mImageWin = FormParts::Find<engine::Image>(transform(), "CountingWinForm", "Contain/Image");
    mWinEffect = FormParts::Find<engine::Transform>(transform(), "CountingWinForm", "Contain/ContentNode/eff_Victoryribbon");
    SortEffect();
    FormParts::SetShown(mWinEffect, false);
}

void CountingWinForm::SortEffect() {
    engine::Transform* effect = mWinEffect.Get();
    if (!effect) return;
    std::vector<engine::Renderer*> renderers;
    // The effect is still hidden when OnOpen first sorts it, so a search of active children alone
    // would miss its renderers.
    effect->gameObject().GetComponentsInChildren(true, renderers);
    for (engine::Renderer* renderer : renderers) renderer->SetSortingOrder(Depth() + EffectDepthOffset);
}

void CountingWinForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    GameService::Instance().CanMove = false;  // the battle stands still under the splash
    const auto* entry = std::any_cast<std::shared_ptr<FakeAIData>>(&userData);
    // Assigned at every opening, a null included, so a pooled form cannot pass on the entry of an
    // earlier battle.
    mData = entry ? *entry : nullptr;
    SortEffect();
    StartSequence(ShowEffect());
}

engine::Sequence CountingWinForm::ShowEffect() {
    FormParts::SetShown(mWinEffect, true);
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, VictorySound);
    if (engine::Image* picture = mImageWin.Get()) {
        // An earlier opening left the picture at full size, so it is shrunk again before it can
        // grow. Only x and y start at 0.
        picture->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
        if (tween::TweenManager::Current()) tween::Scale(picture->transform(), 1.0f, GrowSeconds);
    }
    co_await engine::WaitSeconds(ShowSeconds);
    // Closing stops this sequence once it next suspends; the entry is taken first.
    const std::shared_ptr<FakeAIData> entry = mData;
    Close(true);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::CountingForm, entry);
}

}  // namespace qk::main
