// A live-ranking row's texts, colours and its once-per-battle swell.
#include "game/battle_ui/MiniRankingItemForm.h"

#include <string>

#include "framework/core/ColorUtils.h"
#include "framework/core/QKDebug.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/progression/PlayerService.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"

namespace qk::main {
namespace {

// Fills one live-ranking row from a roster entry: name, place, score, their colours and the swell
// of the player's own row. Both ways of handing over an entry end in the same step, which
// remembers it weakly and redraws the row. The template's colours are read once at construction,
// because later refreshes paint over them and the top three places need them back.
constexpr char kRow[] = "MiniRankingItem";

engine::Color ColourOf(const engine::Ref<engine::Text>& text) {
    const engine::Text* shown = text.Get();
    return shown ? shown->GetColor() : engine::Color::White();
}

// Rows are refreshed over and over, so a text that already shows the value is left alone.
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* shown = text.Get(); shown && shown->GetText() != value) shown->SetText(value);
}

}  // namespace

MiniRankingItemForm::MiniRankingItemForm(engine::Transform& row) : ItemRender(row) {
    mContentNode = row.Find("ContentNode");
    mActivityTip = row.Find("ContentNode/Icon_Duck");
    if (!mContentNode || !mActivityTip) QKDebug::Error("MiniRankingItem: the row lacks 'ContentNode' or its 'Icon_Duck'.");
    Text_PlayerName = FormParts::Find<engine::Text>(row, kRow, "ContentNode/Text_PlayerName");
    mText_Rank = FormParts::Find<engine::Text>(row, kRow, "ContentNode/Text_Rank");
    mText_Score = FormParts::Find<engine::Text>(row, kRow, "ContentNode/Text_Score");
    mNameColour = ColourOf(Text_PlayerName);
    mScoreColour = ColourOf(mText_Score);
    mRankColour = ColourOf(mText_Rank);
}

// A swell still running would otherwise go on scaling the content after its row is gone.
MiniRankingItemForm::~MiniRankingItemForm() { mSwell.Kill(); }

void MiniRankingItemForm::SetData(const std::any& value) {
    ItemRender::SetData(value);
    // The pointer form of the cast gives null for a value of another type instead of throwing; the
    // row then keeps its last texts.
    const auto* entry = std::any_cast<std::shared_ptr<FakeAIData>>(&value);
    Show(entry ? *entry : nullptr);
}

void MiniRankingItemForm::SetEntry(const std::shared_ptr<FakeAIData>& entry) {
    // Assigning into the pointer already held avoids rebuilding the any on each refresh, which may
    // allocate.
    if (auto* held = std::any_cast<std::shared_ptr<FakeAIData>>(&data))
        *held = entry;
    else
        data = entry;
    Show(entry);
}

void MiniRankingItemForm::Show(const std::shared_ptr<FakeAIData>& entry) {
    mFakeAIData = entry;
    RefreshData();
    if (engine::Transform* tip = mActivityTip.Get()) tip->gameObject().SetActive(false);
}

// Null brings back each text's own template colour; otherwise all three take the given one.
void MiniRankingItemForm::SetColour(const engine::Color* colour) const {
    const auto paint = [](const engine::Ref<engine::Text>& text, engine::Color value) {
        if (engine::Text* shown = text.Get(); shown && shown->GetColor() != value) shown->SetColor(value);
    };
    paint(Text_PlayerName, colour ? *colour : mNameColour);
    paint(mText_Score, colour ? *colour : mScoreColour);
    paint(mText_Rank, colour ? *colour : mRankColour);
}

void MiniRankingItemForm::RefreshData() {
    const std::shared_ptr<FakeAIData> entry = mFakeAIData.lock();
    if (!entry) return;
    Write(Text_PlayerName, entry->Name);
    // Place 3 keeps the template's colours, place 4 and below take the player's or the others'
    // colour. The else branch matters because a row changes entries: one painted for place 4 must
    // lose that colour when it shows place 3.
    if (entry->Rank >= 4) {
        const engine::Color colour = ColorUtils::TryParseHtmlString(entry->IsPlayer ? PlayerColour : OtherColour);
        SetColour(&colour);
    } else {
        SetColour(nullptr);
    }
    const bool ducks = GameService::Instance().CurrentMode() == GameMode::ActivityMode;
    Write(mText_Score, std::to_string(ducks ? entry->ActivityProp1 : entry->Score));
    PlayerService& player = PlayerService::Instance();
    // The flag belongs to the place, not the row, and is set before the swell so that the next
    // refresh does not start it again. A player going from 5 to 4 and back to 5 swells once at
    // each.
    if (entry->IsPlayer && !player.GetAnimState(entry->Rank)) {
        player.ChangeState(entry->Rank, true);
        ShowAnim();
    }
    // Every row is a copy of one template, and tied entries share a place: every place is written.
    Write(mText_Rank, std::to_string(entry->Rank));
}

void MiniRankingItemForm::ShowAnim() {
    QKDebug::Log("玩家排名提升，展示一次动画", "FFCC00");
    engine::Transform* content = mContentNode.Get();
    tween::TweenManager* tweens = tween::TweenManager::Current();
    if (!content || !tweens) return;
    // A new place can come in mid-swell: stopping the old sequence and resetting the scale makes
    // the new one start from normal size.
    mSwell.Kill();
    content->SetLocalScale(engine::Vector3::One());
    // Only the height changes: up to double in 1 second, back to normal in 0.5, so 1.5 seconds in
    // all.
    mSwell = tweens->CreateSequence().Append(tween::ScaleY(*content, 2.0f, 1.0f)).Append(tween::ScaleY(*content, 1.0f, 0.5f));
}

}  // namespace qk::main
