// The team mode's score board (form 144): three bars, green, yellow and red, each a team's summed score
// against the target, ordered best first; the player's own score below; the first team past the target
// ends the match.
#pragma once

#include <memory>

#include "game/battle/FakeAIManager.h"
#include "game/ui/UGuiForm.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

class LanguageChange;
struct FakeAIData;

// Pooled by the UI component. Parts sit under "Contain/ListBG": the bars "Node/GreenNode",
// "Node/YellowNode" and "Node/RedNode" (the only children of "Node", in displayed order), each a slider
// with its "Text_Slider". The bars show the roster's order (FakeAIManager::TeamBarOrder), which also
// gives the team place. Main thread only.
class TeamRankingForm : public engine::Behaviour<TeamRankingForm, UGuiForm> {
public:
    static constexpr int TargetParamId = 1003;

    TeamRankingForm() = default;
    TeamRankingForm(const TeamRankingForm& other) : engine::Behaviour<TeamRankingForm, UGuiForm>(other) {}

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Sums, bars, their order, the own score and the team place; the end of the match by target.
    void RefreshData();

    int mTargetScore = 0;  // 0: no target row, the match ends by the clock alone
    FakeAIManager::TeamScores mScores{};
    bool mGameOver = false;  // a team passed the target: the bars stand still
    // The target ended this battle's match: it never does so a second time, even after RestartGameTime
    // let the bars move again.
    bool mEndedByTarget = false;

private:
    void OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& e);
    void SetSliders(float value) const;
    // Moves the bar nodes into that order (team indices, best first), each only when its place changes.
    void PlaceBarNodes(const FakeAIManager::TeamOrder& order);
    std::shared_ptr<FakeAIData> FindOwnData() const;

    engine::Ref<LanguageChange> mLanguageTitle;
    engine::Ref<LanguageChange> mOwnLanguage;
    std::array<engine::Ref<engine::Transform>, 3> mBars;    // green, yellow, red
    std::array<engine::Ref<engine::Slider>, 3> mSliders;
    std::array<engine::Ref<engine::Text>, 3> mScoreTexts;
    std::weak_ptr<FakeAIData> mOwnData;  // the roster owns it
    std::array<int, 3> mShownScores{-1, -1, -1};
    int mShownOwn = -1;
};

}  // namespace qk::main
