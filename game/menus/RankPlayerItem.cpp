// The player's league panel: the season's days left, the next rank's score and reward, and its two
// buttons.
#include "game/menus/RankPlayerItem.h"

#include <algorithm>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKString.h"
#include "framework/ui/UIUtils.h"
#include "game/data/GameMode.h"
#include "game/battle/GameService.h"
#include "game/data/tables/QKRankInfo.h"
#include "game/menus/RankItems.h"
#include "game/progression/PropService.h"
#include "game/progression/RankService.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

// Fills the player's league panel from the league service and handles its two buttons. The
// constructor looks the parts up once; SetData then copies the player's entry and fetches the next
// rank's score, and that one score drives the slider, the label and whether the reward shows. A
// negative next score means there is no higher rank. Clicks read nothing from the copied entry:
// one sets the mode and moves on to the loading screen, the other opens the rules.
constexpr int DaysLeftText = 4049;
constexpr const char* ScoreText = "4044";  // "score/target"; the top rank shows the part before '/'

// Text 4044 with the score and the next rank's score, or only the score at the top rank.
std::string ScoreLabel(int score, int next) {
    const appfw::LocalizationComponent* texts = GameEntryBase::Localization;
    // Without the localization component the bare score still appears.
    if (!texts) return std::to_string(score);
    if (next >= 0) return texts->GetString(ScoreText, score, next);
    // Fetched without arguments, the text keeps its placeholders, so it can be cut at the slash
    // and formatted with the score alone. If it has no slash, find gives npos and substr keeps the
    // whole text.
    const std::string whole = texts->GetString(ScoreText);
    return QKString::Format(whole.substr(0, whole.find('/')), score);
}

}  // namespace

// The click handlers capture this, so the panel must stay at its address for as long as its
// buttons can be pressed.
RankPlayerItem::RankPlayerItem(engine::Transform& tf) : ItemRender(tf) {
    mLnaguageTime = FormParts::Find<LanguageChange>(tf, "RankPlayerItem", "Image_Time/Text_Time");
    mImage_Icon = FormParts::Find<engine::Image>(tf, "RankPlayerItem", "Image_Icon");
    mRewardTran = FormParts::Find<engine::GameObject>(tf, "RankPlayerItem", "NextReward");
    mText_Number = FormParts::Find<engine::Text>(tf, "RankPlayerItem", "NextReward/Text_Number");
    mLanguageSlider = FormParts::Find<LanguageChange>(tf, "RankPlayerItem", "Text_Score");
    mImage_Slider = FormParts::Find<engine::Slider>(tf, "RankPlayerItem", "Image_SliderBg");
    FormParts::OnClick(tf, "RankPlayerItem", "Button_Play", [this] { OnBtnPlayClick(); });
    FormParts::OnClick(tf, "RankPlayerItem", "Button_Info", [this] { OnBtnInfoClick(); });
}

float RankPlayerItem::Progress(int score, int next) {
    if (next <= 0) return 1.0f;
    // The casts come before the division because integers would give 0 for any score below the
    // target. A score of 150 against 200 gives 0.75, 250 is cut to 1 and a negative score to 0.
    return std::clamp(static_cast<float>(score) / static_cast<float>(next), 0.0f, 1.0f);
}

void RankPlayerItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    RankService& league = RankService::Instance();
    mData = league.GetRankData().PlayerData;
    if (LanguageChange* time = mLnaguageTime.Get()) time->InsertLanguage(DaysLeftText, std::to_string(league.GetDaysLeft()));

    const int next = league.GetSpecifyLevelScore(mData.CurrRank + 1);
    if (engine::Slider* slider = mImage_Slider.Get()) slider->SetValueWithoutNotify(Progress(mData.RankScore, next));
    // ScoreLabel has localised the text already, so it goes in with id 0, while the days above
    // pass their text id.
    if (LanguageChange* label = mLanguageSlider.Get()) label->InsertLanguage(0, ScoreLabel(mData.RankScore, next));
    UIUtils::ReplaceImageInAtlas(mImage_Icon.Get(), RankSprites::RankBadge(mData.CurrRank), true);

    // The next rank's first reward; a missing row or an empty reward hides it rather than showing the
    // count of an earlier opening.
    std::vector<GoodsData> rewards;
    if (mData.CurrRank < RankItemData::MaxRankLevel) {
        if (const QKRankInfo* row = league.GetRankInfo(mData.CurrRank + 1))
            rewards = PropService::Instance().GetRewards(row->OrdinaryReward());
    }
    if (engine::GameObject* reward = mRewardTran.Get()) reward->SetActive(next >= 0 && !rewards.empty());
    // front() needs a filled list. With an empty one the old count stays in the text, unseen
    // because its parent NextReward was just hidden.
    if (engine::Text* number = mText_Number.Get(); number && !rewards.empty())
        number->SetText("X" + std::to_string(rewards.front().nums));
}

void RankPlayerItem::OnBtnPlayClick() {
    FormParts::PlaySound(FormParts::PressSound);
    GameService::Instance().SetCurrentMode(GameMode::Survival);
    appfw::UIComponent* ui = GameEntryBase::UI;
    UIExtension::OpenUIForm(ui, UIFormId::LoadingForm, {});
    // Closing comes last, as this panel belongs to the form being closed.
    if (UIExtension::HasUIForm(ui, UIFormId::RankForm)) UIExtension::CloseUIForm(ui, UIFormId::RankForm);
}

void RankPlayerItem::OnBtnInfoClick() {
    FormParts::PlaySound(FormParts::PressSound);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::InformationForm, UIFormId::RankForm);
}

}  // namespace qk::main
