// The battle's loading and matching screen (form 102): it clears the previous battle, has the roster
// build the new one, opens the HUD, plays the team mode's fake matchmaking, and after its duration lets
// the snakes move and hides itself.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/battle_ui/MatchIngItem.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

class LanguageChange;
struct FakeAIData;

// Its template holds "ImageBg" (the scrolling background), "Image_BG" with "Slider" and "Slider/Text",
// and "MatchIngNode" with "Text_EstimateTime" (a text widget), "Text_RealTime" and the rows of
// "Item1", "Item2", "Item3" (each row a "Text_Name"). The form is pooled: OnInit runs once, the rest on
// every opening. Main thread only.
//
// The timeline of one opening, in game seconds: 0 the previous battle is cleared; 0.5 ReStart is fired
// and the roster builds the battle, whose callback opens the HUD; Duration (3.5, or 2 in the guided
// first battle) the snakes may move, LoadFinish is fired and the form closes.
class LoadingForm : public engine::Behaviour<LoadingForm, UGuiForm> {
public:
    static constexpr float ClearSeconds = 0.5f;        // from opening to ReStart
    static constexpr float BattleDuration = 3.5f;      // opening to moving, past the tutorial
    static constexpr float TutorialDuration = 2.0f;    // the same in the guided first battle
    static constexpr int FirstLoadVersionCode = 290;   // the first-load timing runs only above it
    static constexpr int EstimateTextId = 2002;        // "Estimated wait: {0}"

    LoadingForm() = default;
    // A copy starts at rest; its parts and rows are found again by its OnInit.
    LoadingForm(const LoadingForm& other) : engine::Behaviour<LoadingForm, UGuiForm>(other) {}

    float Duration = BattleDuration;
    float mCurrTime = 0.0f;
    float mTargetTime = 0.0f;
    bool mCountDown = false;
    bool isLoadingStart = false;
    float loadingTime = 0.0f;
    int loadingSec = 0;
    std::array<bool, 3> item{};  // the reveal of team 1, 2, 3 has finished

    void OnInit(const std::any& userData) override;
    // The user data is not used.
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    engine::Sequence StartGame();
    engine::Sequence AutoHide();
    // The roster's callback: the day's tasks, the map light, the HUD, and in team mode the reveals.
    void ShowMatchInfo();
    // Team `team` (1..3): its rows fill in order, the player's at once, the others after 0.1 to 0.8 s each.
    engine::Sequence ShowItem(std::vector<std::shared_ptr<FakeAIData>> list, int team);
    void CheckState();
    // What is left of the previous battle goes: the roster's sequences, effects and pickups, every entity,
    // the segments, the battle's timers (the home screen's keep running), the map, the HUD.
    static void ClearEntity();

    const std::vector<std::unique_ptr<MatchIngItem>>& Rows(int team) const { return m_Rows[static_cast<std::size_t>(team - 1)]; }

private:
    void SetBar(float value);

    engine::Ref<engine::Transform> mNormalNode;
    engine::Ref<engine::Slider> mSlider;
    engine::Ref<engine::Text> mText_Slider;
    engine::Ref<engine::Transform> mMatchIngNode;
    engine::Ref<LanguageChange> mText_EstimateTime;
    engine::Ref<engine::Text> mText_RealTime;
    std::array<std::vector<std::unique_ptr<MatchIngItem>>, 3> m_Rows;
    bool m_TeamMode = false;  // the layout of this opening
};

}  // namespace qk::main
