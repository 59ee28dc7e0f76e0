// Drawing a league entry into a row: the badge and medal sprites, the player's live name and level,
// and the overall cells' kill count and preview snake.
#include "game/menus/RankItems.h"

#include "framework/ui/UIUtils.h"
#include "game/progression/PlayerService.h"
#include "game/progression/RankService.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

// Puts a RankItemData into a row of widgets, the same way for all three kinds of row. Each row
// class owns a RankRowParts, which looks up its widgets when the row is made; Draw then fills
// them, and the overall cell adds its kill count and preview snake. The caller passes the place,
// and this, not a field of the entry, decides between medal and number. Joined adds no slash when
// the prefix is empty, so "Text_Name" stays as it is, while "InfoNode" makes it
// "InfoNode/Text_Name".
std::string Joined(std::string_view prefix, std::string_view path) {
    return prefix.empty() ? std::string(path) : std::string(prefix) + "/" + std::string(path);
}

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

namespace RankSprites {
// The scale is turned round: with five levels, level 5 gives badge 1 and level 1 gives badge 5. A
// rank outside 1 to MaxRankLevel would name a sprite outside that run.
std::string RowBadge(int rank) { return "Ranking/ui_Ranking_badge_" + std::to_string(RankItemData::MaxRankLevel + 1 - rank); }
std::string Medal(int place) { return "BattleRank/ui_Common_rank_" + std::to_string(place); }
std::string RankBadge(int rank) { return "Common/ui_Common_badge_" + std::to_string(rank); }
}  // namespace RankSprites

RankRowParts::RankRowParts(const engine::Transform& row, std::string_view infoPath, std::string_view scorePath) {
    mImage_Tip = FormParts::Find<engine::Image>(row, "RankRowParts", Joined(infoPath, "Image_Tip"));
    mText_Level = FormParts::Find<engine::Text>(row, "RankRowParts", Joined(infoPath, "Image_Tip/Text_Level"));
    mText_Name = FormParts::Find<engine::Text>(row, "RankRowParts", Joined(infoPath, "Text_Name"));
    mText_Score = FormParts::Find<engine::Text>(row, "RankRowParts", Joined(infoPath, scorePath));
    mImage_Rank = FormParts::Find<engine::Image>(row, "RankRowParts", Joined(infoPath, "Image_Rank"));
    mText_Rank = FormParts::Find<engine::Text>(row, "RankRowParts", Joined(infoPath, "Text_Rank"));
    // Looked up on the row itself, without infoPath, for the overall cells too.
    mImage_Select = FormParts::Find<engine::GameObject>(row, "RankRowParts", "Image_Select");
}

void RankRowParts::Draw(const RankItemData& data, int place, int placeCap) {
    if (data.IsPlayer) {
        // Name and level are read from PlayerService at each draw, so a change made since the
        // entry was filled shows; the score still comes from the entry.
        const PlayerService& player = PlayerService::Instance();
        SetText(mText_Name.Get(), player.GetName());
        SetText(mText_Level.Get(), std::to_string(player.userData.mPlayerLevel));
    } else {
        SetText(mText_Name.Get(), data.Name);
        SetText(mText_Level.Get(), std::to_string(data.Level));
    }
    FormParts::SetShown(mImage_Select.Get(), data.IsPlayer);
    SetText(mText_Score.Get(), std::to_string(data.RankScore));
    UIUtils::ReplaceImageInAtlas(mImage_Tip.Get(), RankSprites::RowBadge(data.CurrRank), true);
    engine::Image* medal = mImage_Rank.Get();
    // A place of 0 or below gets its number, not a medal. Medal and number are both switched at
    // each draw, since a redrawn row may have moved, for example from place 3 to 4.
    const bool withMedal = place >= 1 && place <= RankSprites::MedalPlaces;
    if (medal) medal->gameObject().SetActive(withMedal);
    if (withMedal) UIUtils::ReplaceImageInAtlas(medal, RankSprites::Medal(place), false);
    if (engine::Text* number = mText_Rank.Get()) {
        number->gameObject().SetActive(!withMedal);
        // With the cap at 20, places 20 and 27 both read "20"; with the cap at 0, place 27 reads
        // "27".
        number->SetText(std::to_string(placeCap > 0 && place >= placeCap ? placeCap : place));
    }
}

RankSameItem::RankSameItem(engine::Transform& tf) : ItemRender(tf), mParts(tf, "", "Image_ScoreTip/Text_Score") {}

void RankSameItem::SetData(const RankItemData& data, int rank) {
    ItemRender::SetData(data);
    mParts.Draw(data, rank, 0);
    FormParts::SetShown(gameObject(), true);
}

void RankSameItem::Hide() { FormParts::SetShown(gameObject(), false); }

RankTotalItem::RankTotalItem(engine::Transform& tf) : ItemRender(tf), mParts(tf, "InfoNode", "Text_Score") {
    mText_Kill = FormParts::Find<engine::Text>(tf, "RankTotalItem", "InfoNode/Text_Kill");
    mUISnakeEntity = FormParts::Find<UISnakeEntity>(tf, "RankTotalItem", "SnakeNode");
}

void RankTotalItem::InitPreview(const Curvy_Sin& sin) {
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) preview->Init(sin);
}

void RankTotalItem::SetData(const RankItemData& data, int rank) {
    ItemRender::SetData(data);
    mParts.Draw(data, rank, 0);
    FormParts::SetShown(gameObject(), true);
    SetText(mText_Kill.Get(), std::to_string(data.HighestKill));
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) {
        // The entry's own parts come first; the league is asked only when there are none, and only
        // for a cell that has a preview.
        const std::vector<int> parts = data.PartList.empty() ? RankService::Instance().GivePreviewParts(data) : data.PartList;
        preview->ChangeSkin(data.RankSkinId, parts);
    }
}

UISnakeEntity* RankTotalItem::Preview() const { return mUISnakeEntity.Get(); }

void RankTotalItem::Hide() { FormParts::SetShown(gameObject(), false); }

}  // namespace qk::main
