// The team bars' sums, order, own score and the end of the match by target.
#include "game/battle_ui/TeamRankingForm.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/GameService.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

// Keeps the team score board in step with the roster and ends the match when a team passes the
// target. OnOpen reads the target and resets what was shown, then OnUpdate calls RefreshData while
// the battle moves. Each refresh pulls the sums, updates texts and sliders, lets the roster
// re-rank the teams, moves the bars into that order and finally tests the target. The shown values
// are cached so that texts change only with their numbers.
constexpr char kForm[] = "TeamRankingForm";
// The position here is the team index: mScores, mSliders and the entries of the roster's bar order
// all use it, so reordering the paths would show a team's score on another team's bar.
constexpr const char* kBarPaths[] = {"Contain/ListBG/Node/GreenNode", "Contain/ListBG/Node/YellowNode",
                                     "Contain/ListBG/Node/RedNode"};

void SetArgument(const engine::Ref<LanguageChange>& text, int value, int& shown) {
    if (value == shown) return;
    shown = value;
    if (LanguageChange* language = text.Get()) language->InsertLanguage(std::to_string(value));
}

}  // namespace

void TeamRankingForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    mLanguageTitle = FormParts::Find<LanguageChange>(root, kForm, "Contain/ListBG/Image_TitleBg/Text_Title");
    mOwnLanguage = FormParts::Find<LanguageChange>(root, kForm, "Contain/ListBG/Image_Own/Text_Own");
    for (std::size_t bar = 0; bar < mBars.size(); ++bar) {
        const std::string path = kBarPaths[bar];
        mBars[bar] = root.Find(path);
        mSliders[bar] = FormParts::Find<engine::Slider>(root, kForm, path);
        mScoreTexts[bar] = FormParts::Find<engine::Text>(root, kForm, path + "/Text_Slider");
    }
    if (engine::Transform* mask = root.Find("Image_Mask")) SetPhoneX(mask->gameObject().GetComponent<engine::RectTransform>(), kForm);
}

void TeamRankingForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Subscriptions().Subscribe(GameStateChangeEventArgs::EventId, *this, &TeamRankingForm::OnBattleEventArgs);
    mOwnData = FindOwnData();
    const std::string target = GameService::GetParamValue(TargetParamId);
    mTargetScore = 0;
    const auto parsed = std::from_chars(target.data(), target.data() + target.size(), mTargetScore);
    // The whole text must be a positive int: "500" passes, while "500x", an empty text, 0 or a
    // number too large for int leave the target at 0.
    if (parsed.ec != std::errc{} || parsed.ptr != target.data() + target.size() || mTargetScore <= 0) {
        QKDebug::Error("TeamRankingForm: parameter row 1003 holds no target score ('" + target +
                       "'); the match ends by the clock alone.");
        mTargetScore = 0;
    }
    if (LanguageChange* title = mLanguageTitle.Get()) title->InsertLanguage(target);
    SetSliders(0.0f);
    // Values outside the normal scores, so that the first refresh writes each text, a score of 0
    // included.
    mShownScores = {-1, -1, -1};
    mShownOwn = -1;
    // Both flags are cleared before RefreshData, which reads them and may already end the match.
    mGameOver = false;
    mEndedByTarget = false;
    RefreshData();
}

void TeamRankingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (GameService::Instance().CanMove && !mGameOver) RefreshData();
}

void TeamRankingForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    SetSliders(0.0f);
}

void TeamRankingForm::OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& e) {
    const auto* state = appfw::EventArgsAs<GameStateChangeEventArgs>(e, kForm);
    // Only the restart of the game time lets the bars move again; mEndedByTarget stays set.
    if (!state || state->gameState != GameState::RestartGameTime) return;
    mGameOver = false;
    RefreshData();
}

void TeamRankingForm::SetSliders(float value) const {
    for (const auto& slider : mSliders)
        if (engine::Slider* bar = slider.Get()) bar->SetValueWithoutNotify(value);
}

std::shared_ptr<FakeAIData> TeamRankingForm::FindOwnData() const {
    FakeAIManager* roster = FakeAIManager::Instance;
    if (!roster) return nullptr;
    const auto& team = roster->GetTeamList();
    const auto own = std::find_if(team.begin(), team.end(), [](const auto& e) { return e->IsPlayer; });
    return own != team.end() ? *own : nullptr;
}

void TeamRankingForm::PlaceBarNodes(const FakeAIManager::TeamOrder& order) {
    for (const auto& bar : mBars) {
        // All three nodes are checked before any is moved, so a missing part cannot leave the bars
        // half sorted.
        const engine::Transform* node = bar.Get();
        // The bars must be the only children of "Node"; a broken template keeps its order.
        if (!node || node->GetSiblingIndex() < 0 || node->GetSiblingIndex() >= 3) return;
    }
    // Filling places from the front leaves those already set alone. With green, yellow, red on
    // screen and the order 2, 0, 1, red moves to place 0; green and yellow slide to 1 and 2 and
    // need no move.
    for (int place = 0; place < 3; ++place) {
        engine::Transform* node = mBars[static_cast<std::size_t>(order[static_cast<std::size_t>(place)])].Get();
        if (node->GetSiblingIndex() != place) node->SetSiblingIndex(place);
    }
}

void TeamRankingForm::RefreshData() {
    FakeAIManager* roster = FakeAIManager::Instance;
    if (!roster) return;
    GameService& game = GameService::Instance();
    mScores = roster->TeamSums(game.IsPlayerDead);
    for (std::size_t bar = 0; bar < mBars.size(); ++bar) {
        if (mScores[bar] != mShownScores[bar]) {
            mShownScores[bar] = mScores[bar];
            if (engine::Text* text = mScoreTexts[bar].Get()) text->SetText(std::to_string(mScores[bar]));
        }
        // The slider takes the share of the target: 300 of 500 gives 0.6. Without a target it
        // stays at 0, which also avoids the division by zero.
        if (engine::Slider* slider = mSliders[bar].Get())
            slider->SetValueWithoutNotify(mTargetScore > 0 ? static_cast<float>(mScores[bar]) / static_cast<float>(mTargetScore) : 0.0f);
    }

    std::shared_ptr<FakeAIData> own = mOwnData.lock();
    // Looked up again once the weak reference has run out, for instance when the roster had no
    // player entry yet at opening. A dead player shows 0.
    if (!game.IsPlayerDead && !own) {
        own = FindOwnData();
        mOwnData = own;
    }
    SetArgument(mOwnLanguage, !game.IsPlayerDead && own ? own->Score : 0, mShownOwn);

    // The roster keeps the bars' order, so that the team place follows it with this form closed too.
    roster->RefreshTeamRank();
    PlaceBarNodes(roster->TeamBarOrder());
    if (mGameOver || mEndedByTarget || mTargetScore <= 0) return;
    // The target must be passed, not just reached: with a target of 500, a sum of 500 plays on and
    // 501 ends the match.
    if (std::none_of(mScores.begin(), mScores.end(), [this](int sum) { return sum > mTargetScore; })) return;
    // The flags are set before the results are opened, so that a further refresh returns above
    // instead of ending the match again.
    mGameOver = true;
    mEndedByTarget = true;
    game.CanMove = false;
    game.ShowResultForm(roster->TeamPlayerData());
}

}  // namespace qk::main
