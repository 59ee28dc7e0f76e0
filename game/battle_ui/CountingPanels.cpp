// The results screen's panels: their parts, what each shows, the team table's rows and the league.
#include "game/battle_ui/CountingPanels.h"

#include <algorithm>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/data/tables/QKRankInfo.h"
#include "game/progression/RankService.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/math/ColorUtility.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

// Each panel looks up its template children once, in its constructor, and the text and image
// writes check them first, so a missing part is skipped and the rest still shows. Show fills the
// parts and turns the panel's object on; Hide only turns it off. The normal and event panels print
// the numbers they are given. The team panel sorts the roster's shared list and feeds its rows
// from it, while the league panel works out the points itself and, when asked, books them before
// it reads the state for its slider.
constexpr int kShownEvent = 22011;
constexpr const char* kRankAtlas = "BattleRank";
constexpr const char* kBadgePrefix = "Common/ui_Common_badge_";

template <class T>
T* Child(engine::Transform& panel, const char* path) {
    // The name handed over for the error log is "CountingForm/" plus the panel object's own name,
    // so a missing child is reported together with the panel it belongs to.
    return FormParts::Find<T>(panel, "CountingForm/" + panel.gameObject().Name(), path);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* shown = text.Get()) shown->SetText(value);
}

using FormParts::SetShown;

void SetPanelShown(const ItemRender& panel, bool shown) {
    if (engine::GameObject* object = panel.gameObject()) object->SetActive(shown);
}

// Zero counts as a gain: 0 gives "+0" and 12 gives "+12", while to_string already writes the minus
// of a negative value.
std::string Signed(int value) { return value >= 0 ? "+" + std::to_string(value) : std::to_string(value); }

// The medal of places 1 to 3 from the battle rank atlas.
void ShowMedal(engine::Image* image, int place) {
    // The place goes into the sprite name as it is, so place 2 asks for "ui_Common_rank_2".
    if (image) UIUtils::ReplaceImageInAtlas(image, kRankAtlas, "ui_Common_rank_" + std::to_string(place), false, "UI");
}

}  // namespace

CountingNormalItem::CountingNormalItem(engine::Transform& tf) : ItemRender(tf) {
    mText_Rank = Child<engine::Text>(tf, "Rank/Text_Rank");
    mText_Score = Child<engine::Text>(tf, "Score/Text_Score");
    mText_Kill = Child<engine::Text>(tf, "Kill/Text_Kill");
    mText_Gold = Child<engine::Text>(tf, "Gold/Text_Gold");
}

void CountingNormalItem::Show(int rank, int score, int kill, int allGold, int gameDuration) {
    SetText(mText_Rank, std::to_string(rank));
    SetText(mText_Score, std::to_string(score));
    SetText(mText_Kill, std::to_string(kill));
    SetText(mText_Gold, std::to_string(allGold));
    // The order here is score, coins, place, kills, not that of Show's own parameters; all are
    // ints, so a swapped pair would still compile.
    SDKManager::Instance().ResultEvent(kShownEvent, score, allGold, rank, kill, gameDuration);
    SetPanelShown(*this, true);
}

void CountingNormalItem::Hide() { SetPanelShown(*this, false); }

CountingActivityItem::CountingActivityItem(engine::Transform& tf) : ItemRender(tf) {
    mText_Rank = Child<engine::Text>(tf, "Rank/Text_Rank");
    mText_Num = Child<engine::Text>(tf, "DuckNum/Text_Num");
    mText_Kill = Child<engine::Text>(tf, "Kill/Text_Kill");
}

void CountingActivityItem::Show(int rank, int kill, int duck, int ratio) {
    SetText(mText_Rank, std::to_string(rank));
    // The two numbers stand side by side and are not multiplied: 7 ducks at a ratio of 2 read "7
    // X2".
    SetText(mText_Num, std::to_string(duck) + "   X" + std::to_string(ratio));
    SetText(mText_Kill, std::to_string(kill));
    SetPanelShown(*this, true);
}

void CountingActivityItem::Hide() { SetPanelShown(*this, false); }

CountingItem::CountingItem(engine::Transform& tf) : ItemRender(tf) {
    // Taken straight from the row's own object rather than through Child, so its absence is not
    // logged; SetData then leaves the background out.
    mBackground = tf.gameObject().GetComponent<engine::Image>();
    mImage_Rank = Child<engine::Image>(tf, "Image_Rank");
    mText_Rank = Child<engine::Text>(tf, "Text_Rank");
    mText_Name = Child<engine::Text>(tf, "Text_Name");
    mText_Score = Child<engine::Text>(tf, "Text_Score");
    mText_Kill = Child<engine::Text>(tf, "Text_Kill");
}

void CountingItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    // The pointer form of any_cast answers null for another type instead of throwing, so a wrong
    // payload and an empty shared_ptr both end at the check below. The held type must match
    // exactly; a shared_ptr to const would not.
    const auto* entry = std::any_cast<std::shared_ptr<FakeAIData>>(&data);
    mData = entry ? *entry : nullptr;
    if (!mData) {
        QKDebug::Error("CountingItem: a team row was given no roster entry.");
        return;
    }
    // Only the Image component is switched. The row's texts are children of the same object, so
    // turning the object off would hide them too.
    if (engine::Image* background = mBackground.Get()) background->SetEnabled(mData->IsPlayer);
    // The upper bound is exclusive, hence 7 for a highest draw of 6. The draw goes to the text
    // only; the entry's Kill keeps its value.
    SetText(mText_Kill, std::to_string(mData->IsPlayer ? mData->Kill : engine::Random::Range(1, 7)));
    const bool medal = mData->Rank >= 1 && mData->Rank <= 3;
    // Both parts are set at each call because a row can be given new data: one that showed the
    // medal of place 3 must drop it when it next shows place 4.
    SetShown(mImage_Rank, medal);
    SetShown(mText_Rank, !medal);
    if (medal) {
        ShowMedal(mImage_Rank.Get(), mData->Rank);
    } else {
        SetText(mText_Rank, std::to_string(mData->Rank));
    }
    SetText(mText_Name, mData->Name);
    SetText(mText_Score, std::to_string(mData->Score));
    // Team type 1 is green, 2 is yellow and every other value is red.
    const char* colour = mData->TeamType == 1 ? mGreen : mData->TeamType == 2 ? mYellow : mRed;
    engine::Color parsed = engine::Color::White();
    // White is assigned again so that the result does not depend on what a failed parse leaves in
    // `parsed`.
    if (!engine::ColorUtility::TryParseHtmlString(colour, parsed)) parsed = engine::Color::White();
    if (engine::Text* name = mText_Name.Get()) name->SetColor(parsed);
}

CountingTeamItem::CountingTeamItem(engine::Transform& tf) : ItemRender(tf) {
    mGrid = Child<engine::Transform>(tf, "Grid");
    mRowTemplate = Child<engine::Transform>(tf, "Grid/CountingItem");
    mImage_Rank = Child<engine::Image>(tf, "Harvest/Image_Rank");
    mText_Number = Child<engine::Text>(tf, "Harvest/Text_Number");
    // The template's own node becomes row 0, so the list starts with the row that already stands
    // in the grid. Without the template it starts empty.
    if (engine::Transform* row = mRowTemplate.Get()) mItemList.push_back(std::make_unique<CountingItem>(*row));
}

void CountingTeamItem::Show(int allGold, int teamRank) {
    FakeAIManager* roster = FakeAIManager::Instance;
    std::vector<std::shared_ptr<FakeAIData>>* list = roster ? &roster->GetTeamList() : nullptr;
    // Without a roster, or with an empty list, the rows are left as they are, but the medal, the
    // coins and the panel itself still show.
    if (!list || list->empty()) {
        engine::Log::Info(">>>游戏数据有问题");
    } else {
        // `list` points into the roster, so the new order outlasts this panel. The sort is stable:
        // two entries with 300 points each keep their earlier order and do not trade places when
        // the panel is shown again.
        std::stable_sort(list->begin(), list->end(), [](const std::shared_ptr<FakeAIData>& a, const std::shared_ptr<FakeAIData>& b) {
            return a && b && a->Score > b->Score;
        });
        // With four entries four rows are filled; entries past the sixth keep the Rank they had.
        const std::size_t shown = std::min<std::size_t>(list->size(), ShownRows);
        for (std::size_t i = 0; i < shown; ++i) {
            const std::shared_ptr<FakeAIData>& entry = (*list)[i];
            if (!entry) continue;
            // Must be written before SetData, which chooses between medal and number by this
            // field. Index 0 becomes place 1, and index 3 becomes place 4, the first one shown as
            // a number.
            entry->Rank = static_cast<int>(i) + 1;
            if (CountingItem* row = mItemList.Reuse(i, mRowTemplate.Get(), mGrid.Get())) row->SetData(entry);
        }
    }
    ShowMedal(mImage_Rank.Get(), teamRank);
    SetText(mText_Number, "+" + std::to_string(allGold));
    SetPanelShown(*this, true);
}

void CountingTeamItem::Hide() { SetPanelShown(*this, false); }

CountingRankItem::CountingRankItem(engine::Transform& tf) : ItemRender(tf) {
    mText_EntryFee = Child<engine::Text>(tf, "EntryFee/Text_EntryFee");
    mText_Kill = Child<engine::Text>(tf, "Kill/Text_Kill");
    mText_Rank = Child<engine::Text>(tf, "Rank/Text_Rank");
    mText_Score = Child<engine::Text>(tf, "Score/Text_Score");
    mKillTitle = Child<LanguageChange>(tf, "Kill/Text_Title");
    mRankTitle = Child<LanguageChange>(tf, "Rank/Text_Title");
    mSliderNode = Child<engine::GameObject>(tf, "Slider");
    mText_Slider = Child<engine::Text>(tf, "Slider/Text_Slider");
    mSlider = Child<engine::Slider>(tf, "Slider/SliderBg");
    mLeftIcon = Child<engine::Image>(tf, "Slider/LeftRank/RankIcon");
    mRightIcon = Child<engine::Image>(tf, "Slider/RightRank/RankIcon");
    mLeftScore = Child<engine::Text>(tf, "Slider/LeftRank/Text_Score");
    mRightScore = Child<engine::Text>(tf, "Slider/RightRank/Text_Score");
    mCompleateNode = Child<engine::GameObject>(tf, "Compleate");
    mCompleateScore = Child<engine::Text>(tf, "Compleate/Text_Score");
}

LeagueResult CountingRankItem::Show(int kill, int rank, bool book) {
    SetPanelShown(*this, true);
    RankService& league = RankService::Instance();
    // Must come before ChangeScore, so that the fee rests on the rank held before the booking.
    // Rank 3 with 4 kills and place 2 gives a fee of 20, 12 kill points, 60 place points and a
    // total of 52.
    const LeagueResult result = ComputeLeagueResult(league.GetRankData().PlayerData.CurrRank, kill, rank);
    SetText(mText_EntryFee, "-" + std::to_string(result.entryFee));
    SetText(mText_Kill, "+" + std::to_string(result.killPoints));
    SetText(mText_Rank, "+" + std::to_string(result.placePoints));
    SetText(mText_Score, Signed(result.total));
    if (book) league.ChangeScore(kill, result.total);

    // Read after the booking, so that the branch and the scores below count this battle too.
    const RankItemData& player = league.GetRankData().PlayerData;
    // From the top rank on there is no next score to fill towards, so the score stands alone in
    // the other node and the slider is hidden.
    if (player.CurrRank >= TopRank) {
        SetText(mCompleateScore, std::to_string(player.RankScore));
        SetShown(mSliderNode, false);
        SetShown(mCompleateNode, true);
    } else {
        const QKRankInfo* next = league.GetRankInfo(player.CurrRank + 1);
        SetShown(mCompleateNode, false);
        // The next rank's score is the divisor of the slider value below, so a score of 0 must not
        // get past this check.
        if (!next || next->RankScore() <= 0) {
            QKDebug::Error("CountingRankItem: rank " + std::to_string(player.CurrRank + 1) +
                           " has no row with a score above 0; the league slider stays hidden.");
            SetShown(mSliderNode, false);
        } else {
            SetText(mText_Slider, std::to_string(player.RankScore) + "/" + std::to_string(next->RankScore()));
            // Both sides are turned into floats before the division to keep the fraction: 150 of
            // 200 gives 0.75.
            if (engine::Slider* slider = mSlider.Get())
                slider->SetValue(static_cast<float>(player.RankScore) / static_cast<float>(next->RankScore()));
            if (engine::Image* left = mLeftIcon.Get()) UIUtils::ReplaceImageInAtlas(left, kBadgePrefix + std::to_string(player.CurrRank), true);
            if (engine::Image* right = mRightIcon.Get()) UIUtils::ReplaceImageInAtlas(right, kBadgePrefix + std::to_string(next->RankLevel()), true);
            SetText(mLeftScore, std::to_string(player.RankScore));
            SetText(mRightScore, std::to_string(next->RankScore()));
            SetShown(mSliderNode, true);
        }
    }
    // The titles are set on every path, top rank included, and take the plain counts: 4 kills go
    // in here as 4, while the text above shows their points as "+12".
    if (LanguageChange* title = mKillTitle.Get()) title->InsertLanguage(4058, std::to_string(kill));
    if (LanguageChange* title = mRankTitle.Get()) title->InsertLanguage(4059, std::to_string(rank));
    return result;
}

void CountingRankItem::Hide() { SetPanelShown(*this, false); }

}  // namespace qk::main
