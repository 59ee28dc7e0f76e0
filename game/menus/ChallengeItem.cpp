// A challenge cell's contents from its entry, row and statistic, and its slide tweens.
#include "game/menus/ChallengeItem.h"

#include <cstdlib>
#include <string>

#include "framework/ui/UIUtils.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/data/tables/QKTaskSystemInfo.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

constexpr std::string_view StarAtlas = "Challenge";
constexpr std::string_view AtlasRoot = "UI";
constexpr int BattleSecondsRow = 10;  // shown in minutes
constexpr int OnlineSecondsRow = 11;  // shown in hours

// The shown form of a statistic: seconds rows in whole minutes or hours.
int Shown(int value, int playerDataId) {
    // Whole-number division drops the rest: 119 seconds show as 1 minute, and 7199 seconds in the
    // hours row as 1 hour.
    if (playerDataId == BattleSecondsRow) return value / 60;
    if (playerDataId == OnlineSecondsRow) return value / 3600;
    return value;
}

void SetActive(engine::GameObject* object, bool active) {
    // Accepts null so that Show can pass on parts the template does not have.
    if (object) object->SetActive(active);
}

}  // namespace

// Only gathers values and touches no widget. Texts use the converted numbers, while the bar and
// the state use the raw ones: with 7199 of 7200 seconds in the hours row the text reads "1/2" and
// the cell is still OnGoing; at 7200 it reads "2/2" and becomes Claimable.
ChallengeItem::View ChallengeItem::Describe(const ChallengeItemData& entry) {
    View view;
    view.Stars = entry.MaxLevel;
    view.LitStars = entry.TaskLevel;
    const QKTaskSystemInfo* row = ChallengeManager::Instance().GetTaskInfoById(entry.TaskItemData.TaskId);
    const int rowTarget = row ? row->TaskTarget() : 0;
    const QKPlayerData* record = row ? QKPlayerDataManager::Instance().GetDataById(row->PlayerDataId()) : nullptr;
    // A statistic without a record counts as 0.
    const int rowValue = record ? record->Value : 0;
    if (row) {
        // The key is a text id written as digits; atoi gives 0 if it does not start with a number.
        view.NameTextId = std::atoi(row->TaskNameKey().c_str());
        const int target = Shown(rowTarget, row->PlayerDataId());
        const int value = Shown(rowValue, row->PlayerDataId());
        view.Target = std::to_string(target);
        // A complete entry shows the target on both sides, since its statistic may have gone past
        // it: 14 of 10 reads "10/10". An entry not marked complete shows its real value, even
        // above the target.
        view.ProgressText = std::to_string(entry.IsComplete ? target : value) + "/" + std::to_string(target);
    }
    // Raw values let the bar move between two whole minutes or hours.
    view.Progress = ChallengeManager::Progress(rowValue, rowTarget);
    view.Reward = ChallengeManager::Instance().RewardOf(entry.TaskItemData.TaskId);
    if (view.Reward) {
        const QKGoodsInfo* goods = view.Reward->GoodsInfo();
        if (goods) view.RewardIcon = goods->Icon();
    }
    // Tested first, because the statistic still meets the target after the claim and the cell
    // would otherwise be offered again.
    if (entry.TaskItemData.IsClaimed()) {
        view.CellState = State::Claimed;
    } else {
        // The row is checked because without it value and target are both 0, and 0 >= 0 would make
        // the cell claimable.
        view.CellState = row && rowValue >= rowTarget ? State::Claimable : State::OnGoing;
    }
    return view;
}

// Sets each part for the new entry, hiding included, because a recycled cell still carries what it
// showed for another one.
void ChallengeItem::Show(const View& view, std::function<void()> onClaim) {
    m_State = view.CellState;
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        engine::Image* star = Stars[i].Get();
        if (!star) continue;
        const int index = static_cast<int>(i);
        // With Stars 3 and LitStars 1, the first star is lit, the next two are dark and any
        // further ones are hidden.
        star->gameObject().SetActive(index < view.Stars);
        if (index < view.Stars)
            UIUtils::ReplaceImageInAtlas(star, StarAtlas, index < view.LitStars ? LitStar : DarkStar, false, AtlasRoot);
    }
    if (LanguageChange* name = ItemName.Get()) name->InsertLanguage(view.NameTextId, view.Target);
    if (engine::Text* text = ProgressText.Get()) text->SetText(view.ProgressText);
    if (engine::Slider* bar = ProgressBar.Get()) bar->SetValue(view.Progress);

    engine::Image* icon = RewardIcon.Get();
    engine::Text* count = RewardNum.Get();
    SetActive(icon ? &icon->gameObject() : nullptr, view.Reward.has_value());
    SetActive(count ? &count->gameObject() : nullptr, view.Reward.has_value());
    if (view.Reward) {
        if (count) count->SetText("X" + std::to_string(view.Reward->nums));
        // With an empty icon name the image keeps its present sprite.
        if (icon && !view.RewardIcon.empty()) UIUtils::ReplaceImageInAtlas(icon, view.RewardIcon, false);
    }

    engine::Button* button = Btn.Get();
    SetActive(button ? &button->gameObject() : nullptr, m_State == State::Claimable);
    SetActive(Btn_OnGoing.Get(), m_State == State::OnGoing);
    SetActive(Btn_Finish.Get(), m_State == State::Claimed);
    if (button) {
        // Drops the handler of the previous drawing; without this, one tap on a reused cell would
        // also claim the task it showed before.
        button->OnClick().Clear();
        if (m_State == State::Claimable && onClaim) button->OnClick().Subscribe(std::move(onClaim));
    }
}

void ChallengeItem::OnEnable() {
    // Runs once per cell. A second run would take the shifted place for the resting one: a "Bg"
    // resting at x 0 waits at 2000, and would then be recorded at 2000 and moved to 4000.
    if (mPlaced) return;
    mPlaced = true;
    mBg = transform().Find("Bg");
    if (engine::Transform* bg = mBg.Get()) {
        mPosition = bg->LocalPosition();
        bg->SetLocalPosition(mPosition + engine::Vector3{SlideDistance, 0.0f, 0.0f});
    }
}

void ChallengeItem::PlayEnter(int index) {
    if (mPlayed) return;
    mPlayed = true;
    // Slides to the place recorded by OnEnable, which therefore has to run before this.
    Slide(index, mPosition.x);
}

// Leaves mPlayed set, so a redraw during the slide out does not bring the cell back in; only
// SetClose clears it.
void ChallengeItem::PlayClose(int index) { Slide(index, mPosition.x + SlideDistance); }

void ChallengeItem::SetClose() {
    mPlayed = false;
    if (engine::Transform* bg = mBg.Get()) {
        // Stopped before the move, or a running slide would carry "Bg" away from the place set
        // next.
        tween::KillTweens(*bg);
        bg->SetLocalPosition(mPosition + engine::Vector3{SlideDistance, 0.0f, 0.0f});
    }
}

// The target is an absolute x, so a slide begun halfway through another still ends at the right
// place. Index 4 waits 0.2 s and arrives after 0.7 s. Without "Bg" nothing happens.
void ChallengeItem::Slide(int index, float toX) {
    if (engine::Transform* bg = mBg.Get())
        tween::LocalMoveX(*bg, toX, SlideSeconds).SetDelay(static_cast<float>(index) * SlideStepSeconds).Replace();
}

// Fills the private references by the names listed in ReferenceFields; a new part needs an entry
// there, or it stays unset.
void ChallengeItem::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

}  // namespace qk::main
