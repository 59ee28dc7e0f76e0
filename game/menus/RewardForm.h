// The goods reward pop-up (form 141): the goods of a RewardData in a row of cells, a plain confirm or
// the offer of a video that doubles them, each goods granted exactly once.
//
// Who grants (RewardData::mGrant): every claim of the game (online reward, shop, first gift, lucky wheel,
// event sign-in, league, challenges, seven-day tasks, questionnaire, install reward) grants at the claim,
// in the save that marks it, and opens this pop-up with ByCaller: the pop-up only shows the goods and
// its doubling video grants just the extra. OnConfirm (the pop-up grants on confirm or close) serves a
// request whose goods exist nowhere else: the command line's sample pop-up.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/menus/RewardItem.h"
#include "game/ui/CellList.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/RewardData.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace qk {
}

namespace qk::main {

class LanguageChange;

// Main thread only. One press settles the pop-up: after it, and while the doubling video is pending,
// every button is inert; a video that fails reopens the buttons. A video callback that arrives after
// the pop-up settled, closed or reopened with another request is ignored.
class RewardForm : public engine::Behaviour<RewardForm, UGuiForm> {
public:
    static constexpr float CellSpacing = 400.0f;  // canvas units between cell centres
    static constexpr const char* DoublePlacement = "sp08";

    void OnInit(const std::any& userData) override;
    // Copies the request (the caller's list is never touched), lays it out, plays sound 111.
    void OnOpen(const std::any& userData) override;
    // Hides every cell; settles the request so that nothing is granted by a late video.
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshData();
    void OnButtonDefine();
    void OnButtonClose();
    void OnButtonAd();

    RewardAdOffer::State State() const { return m_Offer.GetState(); }
    const RewardData& Data() const { return mData; }
    const CellList<RewardItem>& Cells() const { return mRewardList; }
    // Local x of cell i of n: centred on the grid, CellSpacing apart.
    static float CellX(std::size_t i, std::size_t n);

private:
    void Confirm();
    void OnAdPaid();
    void AddProp(const std::vector<GoodsData>& list);
    void OnCloseForm();

    engine::Ref<engine::Transform> mParent;
    engine::Ref<engine::Transform> mTemplate;
    engine::Ref<engine::GameObject> mDoubleNode;
    engine::Ref<engine::Button> mButtonClose;
    engine::Ref<engine::Button> mButtonAd;
    engine::Ref<LanguageChange> mText_RewardTip;
    engine::Ref<engine::GameObject> mOtherNode;
    engine::Ref<engine::GameObject> mTip;
    engine::Ref<engine::Button> mOnButtonDefine;
    RewardData mData;
    CellList<RewardItem> mRewardList;
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
