// The event sign-in (form 184): seven dated days of the running event, each with one goods reward. Today
// is taken with the sign-in button, a missed day afterwards with a rewarded video.
#pragma once

#include <optional>

#include "framework/core/QKEventArgs.h"
#include "game/event/ActivityRecords.h"
#include "game/ui/CellList.h"
#include "game/ui/ItemRender.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qk::main {

class QKActivitySignInInfo;

// One day of the strip; the cell itself is the button that selects it.
class ActivitySignInItem : public ItemRender {
public:
    explicit ActivitySignInItem(engine::Transform& tf);

    void RefreshData(const SignInRewardData& record, bool select);
    void RefreshSelect(int sortId);
    // Announces the cell's day (6009 "SelectSignInItem"), so that the form moves its selection.
    void OnBtnSelectClick();
    int GetSortId() const { return mData.mSortId; }
    const SignInRewardData& Data() const { return mData; }

private:
    engine::Ref<engine::Text> mText_TitleTip;
    engine::Ref<engine::Text> mText_Nums;
    engine::Ref<engine::Image> mImage_Icon;
    engine::Ref<engine::GameObject> mReceived;
    engine::Ref<engine::GameObject> mReceive;
    engine::Ref<engine::GameObject> mSelect;
    SignInRewardData mData;
};

// Main thread only. The day records and the saved days taken belong to the event service; this form
// only keeps the selection. A day is granted only while its record says it may be taken and it is not
// in the saved list, so that a second press or a late video grants nothing; one video per opening.
class ActivitySignInForm : public engine::Behaviour<ActivitySignInForm, UGuiForm> {
public:
    static constexpr int Days = 7;
    static constexpr const char* AdPlacement = "sp23";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void RefreshRewardStatus();
    void RefreshBtnStatus();
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void OnBtnSignInClick();
    void OnBtnAdClick();
    void OnCloseBtnClick();

    const std::optional<SignInRewardData>& SelectData() const { return mSelectData; }
    const CellList<ActivitySignInItem>& Items() const { return mItemList; }
    RewardAdOffer::State AdState() const { return m_Offer.GetState(); }

private:
    // Records the day and grants its goods, shown on the reward pop-up; false when the day may not be
    // taken (already in the saved list, or not in the state `status`).
    bool Grant(int sortId, int status, int signInType);

    CellList<ActivitySignInItem> mItemList;
    engine::Ref<engine::GameObject> mSignInBtn;
    engine::Ref<engine::GameObject> mAdBtn;
    engine::Ref<engine::GameObject> mReceived;
    engine::Ref<engine::GameObject> mLock;
    std::optional<SignInRewardData> mSelectData;
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
