// The results screen's result panels, one per kind of battle: the normal panel (endless, time-limit,
// speed), the event panel, the team table with its rows, and the survival league panel.
#pragma once

#include <memory>

#include "game/battle_ui/CountingRewards.h"
#include "game/ui/CellList.h"
#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

class LanguageChange;
struct FakeAIData;

// Each panel is built once on its node of the form's template and shown by Show; a missing child is
// logged once, at the build, and that part is left out. Main thread only.
class CountingNormalItem : public ItemRender {
public:
    explicit CountingNormalItem(engine::Transform& tf);
    // The four numbers, then the results-shown analytics (22011).
    void Show(int rank, int score, int kill, int allGold, int gameDuration);
    void Hide();

private:
    engine::Ref<engine::Text> mText_Rank, mText_Score, mText_Kill, mText_Gold;
};

class CountingActivityItem : public ItemRender {
public:
    explicit CountingActivityItem(engine::Transform& tf);
    void Show(int rank, int kill, int duck, int ratio);
    void Hide();

private:
    engine::Ref<engine::Text> mText_Rank, mText_Num, mText_Kill;
};

// One row of the team table: its own image is the row background (lit for the player's row).
class CountingItem : public ItemRender {
public:
    static constexpr const char* mRed = "#FB7A23";
    static constexpr const char* mYellow = "#F1CC22";
    static constexpr const char* mGreen = "#4EF122";

    explicit CountingItem(engine::Transform& tf);
    // Takes a std::shared_ptr<FakeAIData>; anything else is logged and shows nothing. The other rows'
    // kills are drawn anew (1 to 6) at each call through the game's random source.
    void SetData(const std::any& data) override;
    const std::shared_ptr<FakeAIData>& Data() const { return mData; }

private:
    std::shared_ptr<FakeAIData> mData;
    engine::Ref<engine::Image> mBackground, mImage_Rank;
    engine::Ref<engine::Text> mText_Rank, mText_Name, mText_Score, mText_Kill;
};

class CountingTeamItem : public ItemRender {
public:
    static constexpr int ShownRows = 6;

    explicit CountingTeamItem(engine::Transform& tf);
    // Sorts the roster's team list by score (highest first) and writes the places of the first six
    // into their entries, which the rows show; the team's medal and the coins granted.
    void Show(int allGold, int teamRank);
    void Hide();
    const CellList<CountingItem>& Rows() const { return mItemList; }

private:
    engine::Ref<engine::Transform> mGrid, mRowTemplate;
    engine::Ref<engine::Image> mImage_Rank;
    engine::Ref<engine::Text> mText_Number;
    CellList<CountingItem> mItemList;
};

// The survival league: the battle's entry fee, kill and place points, the league change and the way to
// the next rank.
class CountingRankItem : public ItemRender {
public:
    static constexpr int TopRank = 5;

    explicit CountingRankItem(engine::Transform& tf);
    // With `book` the total goes to the league (RankService.ChangeScore); without it (the battle was
    // booked at an earlier opening) the panel only shows. The slider is hidden, and logged, when the
    // next rank's row is missing or its score is not above 0.
    LeagueResult Show(int kill, int rank, bool book);
    void Hide();

private:
    engine::Ref<engine::Text> mText_EntryFee, mText_Kill, mText_Rank, mText_Score;
    engine::Ref<LanguageChange> mKillTitle, mRankTitle;
    engine::Ref<engine::GameObject> mSliderNode, mCompleateNode;
    engine::Ref<engine::Text> mText_Slider, mLeftScore, mRightScore, mCompleateScore;
    engine::Ref<engine::Slider> mSlider;
    engine::Ref<engine::Image> mLeftIcon, mRightIcon;
};

}  // namespace qk::main
