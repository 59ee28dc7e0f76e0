// The rows of the league screen: the pinned player row, the same-rank cells and the overall cells with
// their preview snakes, all drawing one entry the same way (badge, level, name, score, medal or place).
#pragma once

#include <string>
#include <string_view>

#include "game/data/records/RankData.h"
#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/Text.h"

namespace engine {
class Image;
}  // namespace engine

namespace qk::main {

class Curvy_Sin;
class UISnakeEntity;

namespace RankSprites {
inline constexpr int MedalPlaces = 3;  // places 1 to 3 show a medal instead of their number
// "Ranking/ui_Ranking_badge_" + (6 - rank): the highest rank shows badge 1.
std::string RowBadge(int rank);
// "BattleRank/ui_Common_rank_" + place.
std::string Medal(int place);
// "Common/ui_Common_badge_" + rank: the player panel's and the season result's badge.
std::string RankBadge(int rank);
}  // namespace RankSprites

// The parts of one league row, found under the row (and under `infoPath` for the overall cells). Parts
// the layout lacks are skipped. Main thread only.
class RankRowParts {
public:
    RankRowParts(const engine::Transform& row, std::string_view infoPath, std::string_view scorePath);
    // The player's entry shows the player's current name and level and is highlighted. Places up to 3
    // show their medal, others their number, capped at `placeCap` when it is positive.
    void Draw(const RankItemData& data, int place, int placeCap);

    const engine::Text* Name() const { return mText_Name.Get(); }
    const engine::Text* Place() const { return mText_Rank.Get(); }
    const engine::Text* Score() const { return mText_Score.Get(); }
    const engine::GameObject* Highlight() const { return mImage_Select.Get(); }

private:
    engine::Ref<engine::Image> mImage_Tip;
    engine::Ref<engine::Text> mText_Level;
    engine::Ref<engine::Text> mText_Name;
    engine::Ref<engine::Text> mText_Score;
    engine::Ref<engine::Image> mImage_Rank;
    engine::Ref<engine::Text> mText_Rank;
    engine::Ref<engine::GameObject> mImage_Select;
};

// The player's own row pinned under the same-rank list; a place of 20 or more shows 20.
class RankItem {
public:
    static constexpr int PlaceCap = 20;

    explicit RankItem(const engine::Transform& row) : mParts(row, "", "Image_ScoreTip/Text_Score") {}
    void SetData(const RankItemData& data, int rank) { mParts.Draw(data, rank, PlaceCap); }
    const RankRowParts& Parts() const { return mParts; }

private:
    RankRowParts mParts;
};

// A cell of the same-rank list, made on a copy of its hidden template and reused on later openings.
class RankSameItem : public ItemRender {
public:
    explicit RankSameItem(engine::Transform& tf);
    void SetData(const RankItemData& data, int rank);
    void Hide();
    const RankRowParts& Parts() const { return mParts; }

private:
    RankRowParts mParts;
};

// A cell of the overall list: the row parts under "InfoNode", the best kill count and a preview snake in
// the entry's skin and face ("SnakeNode", optional).
class RankTotalItem : public ItemRender {
public:
    explicit RankTotalItem(engine::Transform& tf);
    // Once, when the cell is made: the preview waves with the list's curve.
    void InitPreview(const Curvy_Sin& sin);
    // An entry without face parts gets them from the league once (RankService::GivePreviewParts).
    void SetData(const RankItemData& data, int rank);
    void Hide();
    const RankRowParts& Parts() const { return mParts; }
    const engine::Text* Kill() const { return mText_Kill.Get(); }
    UISnakeEntity* Preview() const;

private:
    RankRowParts mParts;
    engine::Ref<engine::Text> mText_Kill;
    engine::Ref<UISnakeEntity> mUISnakeEntity;
};

}  // namespace qk::main
