// The event form's tips: an ultimate reward (one of the five snakes, the food style or the map) with
// its use button, and the goods list of a box.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/ui/ItemRender.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace qk::main {

class LanguageChange;

// Reward ids 1 snake, 2 food, 3 map. A reward is unlocked by its box; in use while it is in effect.
class RewardTipItem : public ItemRender {
public:
    static constexpr int SnakeReward = 1;
    static constexpr int FoodReward = 2;
    static constexpr int MapReward = 3;
    static constexpr int EventMap = 14;
    // The skin of snake 1 to 5, unlocked by the box of the same number.
    static constexpr std::array<int, 5> SnakeSkins{115, 113, 112, 114, 116};

    RewardTipItem(engine::Transform& tf, int rewardId);
    // Shows the tip; index 1 to 5 picks the snake (0 for the food and map tips).
    void Show(int index);
    void Hide();
    void SetPos(const engine::Vector3& position);
    // Unlocked and usable from the running event's progress, the owned skins and the player's choices.
    void ChangeStatus();
    void OnBtnUseClick();

    bool allowClick = false;
    bool allowUse = false;
    int mSnakeIndex = 0;

private:
    int SkinOfTip() const;

    engine::Ref<LanguageChange> textTip;
    engine::Ref<engine::Button> useBtn;
    int rewardId = 0;
    std::vector<engine::Ref<engine::GameObject>> mSnakes;
};

// "Reward1" to "Reward5": icon and listed count of the box's first five goods.
class BoxRewardTipItem : public ItemRender {
public:
    static constexpr int Slots = 5;

    explicit BoxRewardTipItem(engine::Transform& tf);
    // A reward cell of the event table.
    void SetData(const std::any& data) override;
    void Show();
    void Hide();
    void SetPos(const engine::Vector3& position);

private:
    std::array<engine::Ref<engine::Image>, Slots> rewardIcon;
    std::array<engine::Ref<engine::Text>, Slots> rewardNum;
};

}  // namespace qk::main
