// One task cell of the seven-day tasks screen: its reward, name, progress and the claim, track, tracked or
// claimed state, and the claim itself, which pays the reward once and shows it in the reward pop-up.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "game/data/records/GoodsData.h"
#include "game/data/records/TaskRecords.h"
#include "game/ui/FormSubscriptions.h"
#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace qk::main {

class LanguageChange;

// Built on a cell object of the form's template (children under "OtherNode"); main thread only. A cell
// whose task row is gone from the table, or whose row lists no reward, hides its reward (logged) and can
// still be claimed, so that a finished task never blocks the board.
class SevenDayTaskItem : public ItemRender {
public:
    explicit SevenDayTaskItem(engine::Transform& tf);

    // Shows a TaskData; anything else hides the cell.
    void SetData(const std::any& data) override;
    void Hide();
    // Claims the task; only a claim the task service accepts grants the goods and opens the pop-up, so a
    // second press before the board redraws pays nothing.
    void OnBtnTakeClick();
    // Tracks this task in battle.
    void OnBtnTrackClick();

    const std::optional<TaskData>& Task() const { return mData; }
    // The reward items shown; empty when the reward is hidden.
    const std::vector<GoodsData>& Rewards() const { return mCommonGoods; }

    // The share of a progress bar: 0 when the target is not positive.
    static float Progress(int done, int target);

private:
    void ShowState(const TaskData& task);

    engine::Ref<engine::GameObject> mCommonReward;
    engine::Ref<engine::Image> mCommonIcon;
    engine::Ref<engine::Text> mConnonText;
    engine::Ref<LanguageChange> mNameLanguage;
    engine::Ref<engine::Slider> mImage_Slider;
    engine::Ref<engine::Button> mButton_Take;
    engine::Ref<engine::Button> mButton_Track;
    engine::Ref<engine::GameObject> mTracked;
    engine::Ref<engine::GameObject> mButton_Compleated;
    FormSubscriptions m_Subscriptions;
    std::optional<TaskData> mData;
    std::vector<GoodsData> mCommonGoods;
    std::string mGoldIcon;  // the row's icon, shown for its coins in the pop-up too
};

}  // namespace qk::main
