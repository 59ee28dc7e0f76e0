// The player's panel of the league screen ("PlayerNode"): rank badge, days left in the season, score
// against the next rank's with its slider and reward, the survival play button and the rules button.
#pragma once

#include "game/data/records/RankData.h"
#include "game/ui/ItemRender.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

class LanguageChange;

// Main thread only; owned by the league screen.
class RankPlayerItem : public ItemRender {
public:
    explicit RankPlayerItem(engine::Transform& tf);

    // Draws the player's league entry as it stands now; the argument is not read.
    void SetData(const std::any& data) override;
    // Sound 201; survival mode, the loading screen, and the league screen closes.
    void OnBtnPlayClick();
    // Sound 201; the league rules (form 153 asked by form 154).
    void OnBtnInfoClick();

    // The slider's share for a score against the next rank's score: full at the top rank (next < 0) and
    // for a target that is not positive, else score / next at most 1.
    static float Progress(int score, int next);

    const RankItemData& Data() const { return mData; }

private:
    engine::Ref<LanguageChange> mLnaguageTime;
    engine::Ref<engine::Image> mImage_Icon;
    engine::Ref<engine::GameObject> mRewardTran;
    engine::Ref<engine::Text> mText_Number;
    engine::Ref<LanguageChange> mLanguageSlider;
    engine::Ref<engine::Slider> mImage_Slider;
    RankItemData mData;
};

}  // namespace qk::main
