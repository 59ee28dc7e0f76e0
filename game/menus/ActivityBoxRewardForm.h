// The event box form (183): opens one of the event's five boxes and shows what it granted, or shows a
// plain gain of ducks that its opener already granted.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/data/records/GoodsData.h"
#include "game/event/ActivityService.h"
#include "game/ui/CellList.h"
#include "game/ui/Curvy_Sin.h"
#include "game/ui/ItemRender.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace skeleton {
class SkeletonGraphic;
}

namespace qk::main {

class UISnakeEntity;

// One granted goods entry of the result view: "Icon" and "Text_Num".
class BoxRewardItem : public ItemRender {
public:
    explicit BoxRewardItem(engine::Transform& tf);
    // The count shown is ratio x the entry's count.
    void Show(const GoodsData& data, int ratio);
    void Hide();

    GoodsData goodsData;

private:
    engine::Ref<engine::Image> imageIcon;
    engine::Ref<engine::Text> textNum;
};

// Main thread only. User data: a boxed int; up to MaxBoxUserData a box id (1 to 5), above it an amount
// of ducks to show. The box is claimed at the open press, once per opening (ActivityService::OpenBoxReward
// checks again that it is not opened and that the ducks reach it); the result view then only shows the
// grant. An opening animation that completes after the form closed shows nothing.
class ActivityBoxRewardForm : public engine::Behaviour<ActivityBoxRewardForm, UGuiForm> {
public:
    // The one threshold between a box id and a duck amount, for opening and closing alike.
    static constexpr int MaxBoxUserData = 20;
    static bool IsBoxOpening(int userData) { return userData <= MaxBoxUserData; }
    static constexpr int Boxes = 5;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnBtnOpenClick();
    void OpenBox();
    void ShowReward();
    void OnButtonClose();

    int BoxId() const { return boxId; }
    bool Claimed() const { return m_Grant.has_value(); }
    const CellList<BoxRewardItem>& Cells() const { return ordinaryList; }

private:
    engine::Ref<engine::Transform> boxNode;
    engine::Ref<engine::Transform> rewardNode;
    engine::Ref<engine::Transform> duckNoe;
    std::array<engine::Ref<engine::Transform>, Boxes> boxTrans;
    std::array<engine::Ref<skeleton::SkeletonGraphic>, Boxes> boxAnimationStates;
    engine::Ref<engine::Transform> effectTran;
    engine::Ref<engine::Transform> adTran;
    engine::Ref<engine::Transform> seniorReward;
    engine::Ref<engine::Transform> snakeReward;
    engine::Ref<engine::Transform> ordinaryParent;
    engine::Ref<engine::Transform> ordinaryItem;
    CellList<BoxRewardItem> ordinaryList;
    engine::Ref<engine::Text> textDuckNums;
    engine::Ref<UISnakeEntity> mSnakes;
    Curvy_Sin mCurvy_Sin{0.8f, -0.5f, 0.5f};
    int boxId = 0;
    bool m_Opening = false;        // the open press was taken this opening
    std::uint32_t m_Openings = 0;  // names the opening an animation's completion belongs to
    std::optional<ActivityBoxGrant> m_Grant;
};

}  // namespace qk::main
