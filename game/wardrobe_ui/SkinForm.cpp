// The skin page's list order, cells and countdown; its buttons are in SkinFormActions.cpp.
#include "game/wardrobe_ui/SkinForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "framework/core/QKTimeUtils.h"
#include "framework/ui/ScrollList.h"
#include "game/data/ConstantNotification.h"
#include "game/data/tables/QKSkinInfo.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/SkinActionArea.h"
#include "game/wardrobe_ui/SkinItemForm.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
// Runs the skin page: it orders the skins, feeds them to reusable cells, and shows the actions and
// countdown of the previewed skin. ShowForm binds the children, takes the preview from SkinService
// into m_CurrSkinId, then runs RefreshList, RefreshSnakeShow and RefreshItemData. RefreshList must
// come before RefreshItemData, because InitItem looks skins up in mSkinList by index.
// RefreshSnakeShow copies the skin's data, has SkinActionArea work out the area, and starts a
// repeating timer for a running trial. When that trial ends, RefreshTime redraws the whole page
// through RefreshData.
constexpr const char* Owner = "SkinForm";

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.Get()) target->SetText(value);
}

}  // namespace

SkinForm::SkinForm() : Behaviour(Page) {}

// Only the base is copied. The bindings, cells, timer handle and video offer start out empty, so
// the copy binds its own children when it is first shown.
SkinForm::SkinForm(const SkinForm& other) : Behaviour(other) {}

// The repeating timer calls back through this page, so it is cancelled before the page goes.
SkinForm::~SkinForm() { CancelTimer(); }

// The body runs once per page. mInit also tells RefreshData and CloseForm whether the children
// have been bound, so both can be called before the first showing.
void SkinForm::Init() {
    if (mInit) return;
    mInit = true;
    const engine::Transform& root = transform();
    mScrollList = FormParts::Find<ScrollList>(root, Owner, "Scroll View");
    mUseBtn = FormParts::Find<engine::Button>(root, Owner, "BtnLayout/UseBtn");
    mGoldBuyBtn = FormParts::Find<engine::Button>(root, Owner, "BtnLayout/GoldBuyBtn");
    mAdBtn = FormParts::Find<engine::Button>(root, Owner, "BtnLayout/AdBtn");
    mUseTryBtn = FormParts::Find<engine::Button>(root, Owner, "BtnLayout/AdTryBtn");
    mGoldText = FormParts::Find<engine::Text>(root, Owner, "BtnLayout/GoldBuyBtn/BtnLayout/Text_Number");
    mAdText = FormParts::Find<engine::Text>(root, Owner, "BtnLayout/AdBtn/BtnLayout/Text_Number");
    mSignInTip = FormParts::Find<engine::GameObject>(root, Owner, "SignInTip");
    mTipLanguage = FormParts::Find<LanguageChange>(root, Owner, "SignInTip/TipText");
    mTryUseTip = FormParts::Find<LanguageChange>(root, Owner, "Text_TryUseTip");
    FormParts::OnClick(root, Owner, "BtnLayout/UseBtn", [this] { OnBtnUseClick(); });
    FormParts::OnClick(root, Owner, "BtnLayout/GoldBuyBtn", [this] { OnBtnGoldClick(); });
    FormParts::OnClick(root, Owner, "BtnLayout/AdBtn", [this] { OnAdBtnClick(); });
    FormParts::OnClick(root, Owner, "BtnLayout/AdTryBtn", [this] { OnUseTryBtnClick(); });
    if (ScrollList* list = mScrollList.Get())
        list->onItemRender = [this](int index, engine::Transform& child) { InitItem(index, child); };
}

void SkinForm::ShowForm(int page) {
    if (!ShowForPage(page)) {
        CancelTimer();
        return;
    }
    // Binding comes first, since the refreshes below reach the list, buttons and tips through the
    // references it fills.
    Init();
    // A video still playing for an earlier showing keeps its answer; otherwise presses work again.
    if (m_Offer.GetState() == RewardAdOffer::State::Settled) m_Offer.Open();
    SkinService& skins = SkinService::Instance();
    skins.RefreshShowData();
    QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::ChangeSkin);
    // Read after RefreshShowData, so that the page starts from the preview the service holds once
    // its data is refreshed.
    m_CurrSkinId = skins.mShowSkinId;
    RefreshList();
    RefreshSnakeShow();
    RefreshItemData();
}

void SkinForm::RefreshData() {
    if (!mInit) return;
    RefreshList();
    RefreshSnakeShow();
    RefreshItemData();
}

// Builds the order in three groups: the previewed skin, then owned and on-trial skins, then the
// rest, each group in the dictionary's order. If the dictionary holds 1 (locked), 2 (owned), 3
// (previewed) and 4 (on trial), the list becomes 3, 2, 4, 1.
void SkinForm::RefreshList() {
    SkinService& skins = SkinService::Instance();
    // One clock reading serves the whole pass, so all skins are sorted against the same moment.
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    std::vector<int> usable;
    std::vector<int> locked;
    mSkinList.clear();
    for (const NewShowSnakeSkinData& look : skins.ShowSnakeSkinDict().Values()) {
        if (look.Id == skins.mShowSkinId) {
            // Nothing else goes into mSkinList during the loop, which is what puts the previewed
            // skin at the front, even when it is locked.
            mSkinList.push_back(look.Id);
            continue;
        }
        const SkinState state = SkinActionArea::StateOf(look, now);
        (state == SkinState::Owned || state == SkinState::OnTrial ? usable : locked).push_back(look.Id);
    }
    mSkinList.insert(mSkinList.end(), usable.begin(), usable.end());
    mSkinList.insert(mSkinList.end(), locked.begin(), locked.end());
}

// An unchanged number of skins only needs the items refreshed; a different number is handed to the
// list as its new child count.
void SkinForm::RefreshItemData() {
    ScrollList* list = mScrollList.Get();
    if (!list) return;
    const int count = static_cast<int>(mSkinList.size());
    if (count == list->ChildCount()) {
        list->RefreshViewItem();
    } else {
        list->SetChildCount(count);
    }
}

void SkinForm::InitItem(int index, engine::Transform& child) {
    if (index < 0 || index >= static_cast<int>(mSkinList.size())) return;
    // Cells are kept by the id of their list object, not by skin. An object that comes back for
    // another index keeps its cell and just receives the new skin id.
    std::unique_ptr<SkinItemForm>& cell = mItemDic[child.gameObject().Id()];
    if (!cell) cell = std::make_unique<SkinItemForm>(child);
    cell->SetData(mSkinList[static_cast<std::size_t>(index)]);
}

const SkinItemForm* SkinForm::CellShowing(int index) const {
    if (index < 0 || index >= static_cast<int>(mSkinList.size())) return nullptr;
    for (const auto& [id, cell] : mItemDic) {
        const engine::GameObject* object = cell->gameObject();
        // A cell is matched by its object's name, which must be the index as text, such as "4" for
        // index 4. Inactive objects are passed over, as their names may be left from an earlier
        // use.
        if (object && object->ActiveSelf() && object->Name() == std::to_string(index)) return cell.get();
    }
    return nullptr;
}

template <class F>
void SkinForm::ForEachCell(F&& f) {
    for (auto& [id, cell] : mItemDic)
        if (cell->gameObject()) f(*cell);
}

void SkinForm::RefreshSnakeShow() {
    // Cancelling first keeps one countdown at a time and stops the old skin's ticks, even when the
    // new id is not found and the method returns early.
    CancelTimer();
    SkinService& skins = SkinService::Instance();
    const NewShowSnakeSkinData* look = skins.GetSkinDataById(m_CurrSkinId);
    if (!look) return;
    // A copy, so the ticks of RefreshTime do not depend on the service's entry staying in place.
    // Its UseTime stays as it was here until the next refresh.
    mCurrSkinData = *look;
    const QKSkinInfo* row = mCurrSkinData->SkinInfo();
    const SkinState state = SkinActionArea::StateOf(*mCurrSkinData, QKTimeUtils::CurrentTimeMillis());
    // A skin without a table row counts as cost type Free with cost 0 and no trial, so no price
    // button is offered for it.
    const auto costType = static_cast<SkinCostType>(row ? SkinService::GetCostType(*row) : 0);
    // Worn and previewed are separate ids: the preview can be on one skin while the player still
    // wears another.
    const bool worn = m_CurrSkinId == skins.SnakeSkinData().mSkinId;
    ApplyArea(SkinActionArea::For(state, costType, row && SkinService::AllowTryUse(*row), worn, row ? row->Cost() : 0,
                                  mCurrSkinData->mCurrUnlockNum));
    if (state != SkinState::OnTrial) return;
    // ApplyArea has just set the trial tip's text id, so the time can be inserted at once instead
    // of after the first second.
    RefreshTime();
    if (timer::TimerScheduler* scheduler = GameEntryBase::Timer)
        mTimer = scheduler->Repeat(1.0f, timer::RepeatForever, [this] { RefreshTime(); }, timer::TimerClock::Game, *this);
}

void SkinForm::ApplyArea(const SkinActionArea& area) {
    FormParts::SetShown(mUseBtn, area.use);
    FormParts::SetShown(mUseTryBtn, area.trial);
    FormParts::SetShown(mGoldBuyBtn, area.coins);
    FormParts::SetShown(mAdBtn, area.ad);
    FormParts::SetShown(mSignInTip, area.signInTip);
    FormParts::SetShown(mTryUseTip, area.tryUseTip);
    // Texts are written only for the parts being shown; a hidden button keeps its old number until
    // it is next needed.
    if (area.coins) SetText(mGoldText, area.coinText);
    if (area.ad) SetText(mAdText, area.adText);
    if (area.signInTip)
        if (LanguageChange* tip = mTipLanguage.Get()) tip->InsertLanguage(area.signInInsert);
    if (LanguageChange* tip = mTryUseTip.Get(); tip && area.tryUseTipText > 0) {
        if (area.setTryUseInsert) {
            tip->InsertLanguage(area.tryUseTipText, area.tryUseInsert);
        } else {
            tip->RefreshLanguageWithId(area.tryUseTipText);
        }
    }
}

void SkinForm::RefreshTime() {
    if (!mCurrSkinData) return;
    const std::int64_t now = QKTimeUtils::CurrentTimeMillis();
    // The comparison is strict: when UseTime equals now, the tip still reads 00:00:00 and the end
    // is handled by a later tick.
    if (mCurrSkinData->UseTime < now) {
        QKDebug::Log("使用结束，刷新页面 1:" + std::to_string(mCurrSkinData->Id));
        SkinService& skins = SkinService::Instance();
        skins.CheckSkinState();
        CancelTimer();
        // The preview is read again after CheckSkinState and before RefreshData, because
        // RefreshSnakeShow draws whatever m_CurrSkinId holds. If that skin is on trial too, the
        // redraw starts a new countdown for it.
        m_CurrSkinId = skins.mShowSkinId;
        RefreshData();
        return;
    }
    if (LanguageChange* tip = mTryUseTip.Get()) tip->InsertLanguage(SkinActionArea::CountdownText(mCurrSkinData->UseTime - now));
}

bool SkinForm::CountdownRunning() const {
    const timer::TimerScheduler* scheduler = GameEntryBase::Timer;
    return scheduler && scheduler->IsRunning(mTimer);
}

// Can be called at any time, with or without a running countdown. Resetting the handle makes a
// second call do nothing.
void SkinForm::CancelTimer() {
    if (timer::TimerScheduler* scheduler = GameEntryBase::Timer; scheduler && mTimer.IsValid()) scheduler->Cancel(mTimer);
    mTimer = {};
}

void SkinForm::ResetSkinScrollPos() {
    if (ScrollList* list = mScrollList.Get()) list->SetCutContentPosition({0.0f, 0.0f});
}

// Redraws the action area but only moves the selection mark on the cells. The list is not sorted
// again, so the tapped cell stays where it is.
void SkinForm::SelectSkin() {
    SkinService& skins = SkinService::Instance();
    if (m_CurrSkinId == skins.mShowSkinId) return;
    m_CurrSkinId = skins.mShowSkinId;
    RefreshSnakeShow();
    ForEachCell([](SkinItemForm& cell) { cell.RefreshState(); });
}

// The cells are refreshed in full here, since the worn mark, its box and the lock can change along
// with the worn skin. The order is kept.
void SkinForm::UseSkin() {
    RefreshSnakeShow();
    ForEachCell([](SkinItemForm& cell) { cell.RefreshData(); });
}

void SkinForm::CloseForm() {
    m_Offer.Close();
    CancelTimer();
    // The offer and the timer are dealt with above this check because they need no bound children;
    // everything below does.
    if (!mInit) return;
    FormParts::SetShown(mUseBtn, false);
    FormParts::SetShown(mGoldBuyBtn, false);
    FormParts::SetShown(mAdBtn, false);
    FormParts::SetShown(mSignInTip, false);
    ForEachCell([](SkinItemForm& cell) { cell.Hide(); });
}

}  // namespace qk::main
