// The player's profile (form 126): portrait, name, level and experience, and the lifetime figures.
// A new portrait and an edited name are stored when the form closes, each announcing itself to the
// home screens with "RefreshPlayerInfo".
#pragma once

#include <string>

#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Image;
class InputField;
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

struct GMUserData;

// Main thread only.
class StatisticsForm : public engine::Behaviour<StatisticsForm, UGuiForm> {
public:
    static constexpr int PortraitCount = 55;
    

    // "1h 2m 5s", "1m 1s" or "59s" (whole seconds, the fraction dropped); negative reads as 0s.
    static std::string BuildTimeString(double time);
    // Battles finished over every mode.
    static int GamesPlayed(const GMUserData& data);
    // Experience towards the next level (2 x level points); 0 for a level below 1.
    static float ExpProgress(int exp, int level);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // Stores a changed portrait and a changed name, by whatever path the form closes.
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnCloseBtnClick();
    void OnChangeIconClick();
    void OnChangeNameClick();

    const std::string& ShownIcon() const { return playerIcon; }

private:
    void ShowIcon();

    engine::Ref<engine::Image> Image_Icon;
    engine::Ref<engine::InputField> Input_Name;
    engine::Ref<engine::Text> mText_Level;
    engine::Ref<engine::Slider> mExpSlider;
    engine::Ref<engine::Text> Text_BestScore;
    engine::Ref<engine::Text> Text_BestSurvivalTime;
    engine::Ref<engine::Text> Text_Kills;
    engine::Ref<engine::Text> Text_GamesPlayed;
    engine::Ref<engine::Text> Text_TotalPlayTime;
    std::string playerIcon;
    std::string playerName;
};

}  // namespace qk::main
