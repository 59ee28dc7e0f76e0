// The event sign-in strip, its selection and the grant of a day taken on its day or through a video.
#include "game/menus/ActivitySignInForm.h"

#include <algorithm>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "framework/ui/UIUtils.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKActivitySignInInfo.h"
#include "game/event/ActivityService.h"
#include "game/progression/PropService.h"
#include "game/sdk/RewardVideo.h"
#include "game/ui/FormParts.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {
using Notification = Constant::Notification;
constexpr const char* Owner = "ActivitySignInForm";
constexpr const char* ItemOwner = "ActivitySignInItem";
// PlainSignIn and AdSignIn tell ActivityService::GetRewardById whether the day was taken with the
// button or through a video.
constexpr int PlainSignIn = 1;
constexpr int AdSignIn = 2;

// Gives null when the record's row id is not positive, without asking the table, and callers must
// check for null before using the row.
const QKActivitySignInInfo* InfoOf(const SignInRewardData& record) {
    return record.mInfoId > 0 ? GameTables::Find<QKActivitySignInInfo>(record.mInfoId) : nullptr;
}

// The service's present record of a day among the seven positions, copied.
std::optional<SignInRewardData> CurrentRecord(int sortId) {
    // Positions run from 1 to 7 and are what the service is asked for, while a day is known by its
    // mSortId. The two are not assumed to be equal, hence the search.
    for (int pos = 1; pos <= ActivitySignInForm::Days; ++pos) {
        const SignInRewardData* record = ActivityService::Instance().GetDataById(pos);
        if (record && record->mSortId == sortId) return *record;
    }
    return std::nullopt;
}

// Looks in the saved list itself and not at the record's status, which gives Grant a second,
// independent check.
bool AlreadyTaken(int sortId) {
    const ActivitySignInData* signIn = ActivityService::Instance().ActivitySignInData();
    if (!signIn) return true;  // the sign-in closed meanwhile: nothing may be taken
    const std::vector<int>& taken = signIn->mReceivedRewardId;
    return std::find(taken.begin(), taken.end(), sortId) != taken.end();
}
}  // namespace

// ---- ActivitySignInItem.

ActivitySignInItem::ActivitySignInItem(engine::Transform& tf) : ItemRender(tf) {
    mText_TitleTip = FormParts::Find<engine::Text>(tf, ItemOwner, "Text_Time");
    mText_Nums = FormParts::Find<engine::Text>(tf, ItemOwner, "Text_Num");
    mImage_Icon = FormParts::Find<engine::Image>(tf, ItemOwner, "Image_Icon");
    mReceived = FormParts::Find<engine::GameObject>(tf, ItemOwner, "Received");
    mReceive = FormParts::Find<engine::GameObject>(tf, ItemOwner, "Receive");
    mSelect = FormParts::Find<engine::GameObject>(tf, ItemOwner, "Selected");
    // The callback keeps a pointer to this item, so the item must stay at its address. The form
    // holds each one through make_unique, and growing the list does not move it.
    callback = [this](const std::any&) { OnBtnSelectClick(); };
}

// Keeps a copy of the record for later presses and for RefreshSelect. Without a table row the
// error is logged, the icon stays as it was and the number is emptied, but the title and the marks
// are still set from the record.
void ActivitySignInItem::RefreshData(const SignInRewardData& record, bool select) {
    mData = record;
    SetData(record);
    const QKActivitySignInInfo* info = InfoOf(record);
    if (!info) engine::Log::Error("ActivitySignInItem: day " + std::to_string(record.mSortId) + " has no sign-in row.");
    if (info && mImage_Icon) UIUtils::ReplaceImageInAtlas(mImage_Icon.Get(), info->RewardIcon(), false);
    if (engine::Text* nums = mText_Nums.Get()) nums->SetText(info ? std::to_string(info->PropNum()) : std::string());
    if (engine::Text* title = mText_TitleTip.Get()) title->SetText(record.mTitleTip);
    // A signed day shows the received mark and a missed one the receive mark; a day in any other
    // state shows neither.
    FormParts::SetShown(mReceived, record.Status == SignInRewardData::Signed);
    FormParts::SetShown(mReceive, record.Status == SignInRewardData::Missed);
    FormParts::SetShown(mSelect, select);
}

// The form calls this on all cells with the newly chosen day, so the old highlight goes out in the
// same pass that lights the new one.
void ActivitySignInItem::RefreshSelect(int sortId) { FormParts::SetShown(mSelect, mData.mSortId == sortId); }

void ActivitySignInItem::OnBtnSelectClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // The whole record travels in the notification. ActivitySignInForm::OnEvent casts it back to
    // SignInRewardData, so the type sent here and the type read there must stay the same.
    QKNotification::Push(this, Notification::EventId_ActivityForm, Notification::SelectSignInItem, mData);
}

// ---- ActivitySignInForm.

void ActivitySignInForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    // RefreshRewardStatus takes entry i of the list as position i + 1, so the cells have to be
    // added in this order and without a gap.
    for (int i = 1; i <= Days; ++i) {
        if (auto* cell = FormParts::Find<engine::Transform>(root, Owner, "Contain/RewardNode/Item" + std::to_string(i)))
            mItemList.push_back(std::make_unique<ActivitySignInItem>(*cell));
    }
    mSignInBtn = FormParts::Find<engine::GameObject>(root, Owner, "Contain/TipNode/SignInButton");
    mAdBtn = FormParts::Find<engine::GameObject>(root, Owner, "Contain/TipNode/AdButton");
    mReceived = FormParts::Find<engine::GameObject>(root, Owner, "Contain/TipNode/Received");
    mLock = FormParts::Find<engine::GameObject>(root, Owner, "Contain/TipNode/Lock");
    FormParts::OnClick(root, Owner, "Contain/TipNode/SignInButton", [this] { OnBtnSignInClick(); });
    FormParts::OnClick(root, Owner, "Contain/TipNode/AdButton", [this] { OnBtnAdClick(); });
    FormParts::OnClick(root, Owner, "Contain/CloseBtn", [this] { OnCloseBtnClick(); });
}

void ActivitySignInForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Has to be open before a press on the video button, since OnBtnAdClick does nothing while the
    // offer is not open.
    m_Offer.Open();
    Subscriptions().AddNotification<ActivitySignInForm>(Notification::EventId_ActivityForm, *this,
                                                        &ActivitySignInForm::OnEvent);
    // Drops the selection of the last opening, so that the refresh below picks today's day. If no
    // day is in the Today state, nothing is selected.
    mSelectData.reset();
    RefreshRewardStatus();
}

void ActivitySignInForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    UGuiForm::OnClose(isShutdown, userData);
}

// Reads all days again from the service, on opening and after a grant, and fills the cells and the
// buttons from them. The first cell, index 0, asks for position 1.
void ActivitySignInForm::RefreshRewardStatus() {
    for (std::size_t i = 0; i < mItemList.size(); ++i) {
        const int pos = static_cast<int>(i) + 1;
        const SignInRewardData* found = ActivityService::Instance().GetDataById(pos);
        if (!found) {
            engine::Log::Error("ActivitySignInForm: the event sign-in has no day at position " + std::to_string(pos) + ".");
            // The cell of a missing position keeps what it showed before, and the other days are
            // still filled.
            continue;
        }
        const SignInRewardData record = *found;  // the service's record lives only until its next call
        const bool today = record.Status == SignInRewardData::Today;
        // The selection follows its day's new state (a day just taken shows as taken).
        if (today || (mSelectData && mSelectData->mSortId == record.mSortId)) mSelectData = record;
        mItemList[i]->RefreshData(record, today);
    }
    RefreshBtnStatus();
}

// Shows the one node under the strip that fits the selected day: sign-in button, video button,
// received mark or lock. It reads the copy in mSelectData, so it must run after each change of the
// selection.
void ActivitySignInForm::RefreshBtnStatus() {
    const int status = mSelectData ? mSelectData->Status : -1;
    FormParts::SetShown(mSignInBtn, status == SignInRewardData::Today);
    FormParts::SetShown(mAdBtn, status == SignInRewardData::Missed);
    FormParts::SetShown(mReceived, status == SignInRewardData::Signed);
    FormParts::SetShown(mLock, status == SignInRewardData::Later);
}

void ActivitySignInForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    // Other events come under the same notification id and are ignored here.
    if (e.EventType != Notification::SelectSignInItem) return;
    const auto* record = std::any_cast<SignInRewardData>(&e.UserData);
    // A press on the day already selected changes nothing, and neither does a payload of another
    // type.
    if (!record || (mSelectData && mSelectData->mSortId == record->mSortId)) return;
    mSelectData = *record;
    for (const auto& item : mItemList) item->RefreshSelect(record->mSortId);
    RefreshBtnStatus();
}

bool ActivitySignInForm::Grant(int sortId, int status, int signInType) {
    // Reads the day afresh and does not rely on the selection, whose copy may be out of date by
    // the time a video ends.
    const std::optional<SignInRewardData> record = CurrentRecord(sortId);
    if (!record || record->Status != status || AlreadyTaken(sortId)) return false;
    const QKActivitySignInInfo* info = InfoOf(*record);
    // Checked before anything is recorded, so that a day without a row is not used up for no
    // reward.
    if (!info) {
        engine::Log::Error("ActivitySignInForm: day " + std::to_string(sortId) + " has no sign-in row; nothing granted.");
        return false;
    }
    const GoodsData goods(info->PropId(), info->PropNum());
    // The day is recorded before its goods are added, and the pop-up comes last. ByCaller marks
    // the goods as granted here, so AddProp must not be left out.
    ActivityService::Instance().GetRewardById(sortId, signInType);
    PropService::Instance().AddProp(goods);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                            RewardData(UIFormId::ActivitySignInForm, {goods}, "", false, false, RewardGrant::ByCaller));
    return true;
}

void ActivitySignInForm::OnBtnSignInClick() {
    FormParts::PlaySound(FormParts::PressSound);
    if (!mSelectData || !Grant(mSelectData->mSortId, SignInRewardData::Today, PlainSignIn)) return;
    // The refresh brings the selected day's new status into mSelectData, which replaces the
    // sign-in button with the received mark.
    RefreshRewardStatus();
}

void ActivitySignInForm::OnBtnAdClick() {
    if (!mSelectData || mSelectData->Status != SignInRewardData::Missed || !m_Offer.IsOpen()) return;
    FormParts::PlaySound(FormParts::PressSound);
    // The day is copied now because the player may select another one before the video ends; the
    // reward belongs to the day for which the video was started.
    const int sortId = mSelectData->mSortId;
    m_Offer.ShowRewardAd(engine::Ref<engine::Component>(this), RewardVideo(AdPlacement), [this, sortId] {
        if (!Grant(sortId, SignInRewardData::Missed, AdSignIn))
            engine::Log::Warning("ActivitySignInForm: day " + std::to_string(sortId) + " was taken already; the video grants nothing.");
        // Runs after a refused grant too, so that the strip shows the state that caused the
        // refusal.
        RefreshRewardStatus();
    });
}

void ActivitySignInForm::OnCloseBtnClick() {
    FormParts::PlaySound(FormParts::PressSound);
    Close(true);
}

}  // namespace qk::main
