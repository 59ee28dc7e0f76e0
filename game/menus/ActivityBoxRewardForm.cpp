// The event box form: its three views, the claim at the open press and the result it shows.
#include "game/menus/ActivityBoxRewardForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/ui/UIUtils.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/skeleton/SkeletonComponent.h"

namespace qk::main {
namespace {
constexpr const char* Owner = "ActivityBoxRewardForm";
}  // namespace

// ---- BoxRewardItem.

BoxRewardItem::BoxRewardItem(engine::Transform& tf) : ItemRender(tf) {
    imageIcon = FormParts::Find<engine::Image>(tf, "BoxRewardItem", "Icon");
    textNum = FormParts::Find<engine::Text>(tf, "BoxRewardItem", "Text_Num");
}

// The ratio affects the displayed number and not the stored data: 50 with ratio 2 reads "x100".
// Activating the object comes last, once icon and number are set, and undoes an earlier Hide.
void BoxRewardItem::Show(const GoodsData& data, int ratio) {
    goodsData = data;
    if (const QKGoodsInfo* info = data.GoodsInfo()) UIUtils::ReplaceImageInAtlas(imageIcon.Get(), info->Icon(), false);
    if (engine::Text* text = textNum.Get()) text->SetText("x" + std::to_string(ratio * data.nums));
    if (engine::Transform* tf = transform()) tf->gameObject().SetActive(true);
}

void BoxRewardItem::Hide() {
    if (engine::Transform* tf = transform()) tf->gameObject().SetActive(false);
}

// ---- ActivityBoxRewardForm.

void ActivityBoxRewardForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    boxNode = FormParts::Find<engine::Transform>(root, Owner, "Contain/ShowBoxNode");
    duckNoe = FormParts::Find<engine::Transform>(root, Owner, "Contain/DuckRewardNode");
    rewardNode = FormParts::Find<engine::Transform>(root, Owner, "Contain/ShowRewardNode");
    // Each of the three views has its own close button, and all of them lead to the same handler.
    for (const char* view : {"Contain/ShowBoxNode/", "Contain/DuckRewardNode/", "Contain/ShowRewardNode/"})
        FormParts::OnClick(root, Owner, std::string(view) + "Btn_Close", [this] { OnButtonClose(); });
    for (int i = 1; i <= Boxes; ++i) {
        const std::string box = "Contain/ShowBoxNode/Box" + std::to_string(i);
        // The scene numbers its boxes from 1 and the arrays count from 0, so Box3 is kept at index
        // 2.
        boxTrans[static_cast<std::size_t>(i - 1)] = FormParts::Find<engine::Transform>(root, Owner, box);
        boxAnimationStates[static_cast<std::size_t>(i - 1)] =
            FormParts::Find<skeleton::SkeletonGraphic>(root, Owner, box + "/Skele");
    }
    effectTran = FormParts::Find<engine::Transform>(root, Owner, "Contain/ShowBoxNode/Effect");
    FormParts::OnClick(root, Owner, "Contain/ShowBoxNode/Btn_Open", [this] { OnBtnOpenClick(); });
    adTran = FormParts::Find<engine::Transform>(root, Owner, "Contain/ShowBoxNode/Btn_Open/ImageAd");
    textDuckNums = FormParts::Find<engine::Text>(root, Owner, "Contain/DuckRewardNode/Item/Text_Num");
    const std::string result = "Contain/ShowRewardNode/RewardBg/";
    seniorReward = FormParts::Find<engine::Transform>(root, Owner, result + "SeniorReward");
    snakeReward = FormParts::Find<engine::Transform>(root, Owner, result + "SeniorReward/Snake");
    mSnakes = FormParts::Find<UISnakeEntity>(root, Owner, result + "SeniorReward/Snake/SnakeNode");
    ordinaryParent = FormParts::Find<engine::Transform>(root, Owner, result + "OrdinaryReward");
    ordinaryItem = FormParts::Find<engine::Transform>(root, Owner, result + "OrdinaryReward/Item");
    // The item in the scene serves as the template for the reward cells, so it stays hidden
    // itself; ShowReward obtains cells through it and each cell's Show makes that cell visible.
    FormParts::SetShown(ordinaryItem, false);
}

// Resets what the previous opening left behind, since one form object can be opened repeatedly,
// then picks the starting view. The integer passed in has two meanings: IsBoxOpening decides
// whether it is a box number or an amount of ducks to display.
void ActivityBoxRewardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ++m_Openings;
    m_Opening = false;
    m_Grant.reset();
    // The pointer form of any_cast gives null instead of throwing when the data is missing or not
    // an int, and boxId then becomes 0.
    const int* data = std::any_cast<int>(&userData);
    boxId = data ? *data : 0;
    const bool box = IsBoxOpening(boxId);
    FormParts::SetShown(boxNode, box);
    // The result view starts hidden in both cases; ShowReward brings it up once there is a grant.
    FormParts::SetShown(rewardNode, false);
    FormParts::SetShown(duckNoe, !box);
    FormParts::SetShown(effectTran, false);
    if (box) {
        // Boxes other than the chosen one are hidden, and the looping waiting animation starts on
        // the chosen one alone.
        for (int i = 1; i <= Boxes; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            FormParts::SetShown(boxTrans[k], i == boxId);
            if (skeleton::SkeletonGraphic* graphic = boxAnimationStates[k].Get(); graphic && i == boxId)
                graphic->State().SetAnimation("cannotdraw_tip", true);
        }
        FormParts::SetShown(adTran, false);
    } else if (engine::Text* text = textDuckNums.Get()) {
        // In this view boxId holds the amount, so 1000 reads "x1000". Nothing is granted here; the
        // number is only displayed.
        text->SetText("x" + std::to_string(boxId));
    }
}

void ActivityBoxRewardForm::OnClose(bool isShutdown, const std::any& userData) {
    ++m_Openings;  // an opening animation still running completes into nothing
    for (const auto& cell : ordinaryList) cell->Hide();
    UGuiForm::OnClose(isShutdown, userData);
    // At shutdown the form stops here, so that no other form is opened while the interface is
    // being taken down.
    if (isShutdown) return;
    appfw::UIComponent* ui = GameEntryBase::UI;
    // Closing a box view leads back to the event window unless that is already open. The duck view
    // does not do this.
    if (IsBoxOpening(boxId) && !UIExtension::HasUIForm(ui, UIFormId::ActivityForm))
        UIExtension::OpenUIForm(ui, UIFormId::ActivityForm, {});
}

void ActivityBoxRewardForm::OnBtnOpenClick() {
    FormParts::PlaySound(FormParts::PressSound);
    OpenBox();
}

void ActivityBoxRewardForm::OpenBox() {
    // m_Opening stays set until the next OnOpen, so repeated presses during the animation neither
    // claim again nor restart it.
    if (m_Opening || !IsBoxOpening(boxId)) return;
    m_Opening = true;
    FormParts::SetShown(effectTran, true);
    // The claim is made and saved before the animation plays. Closing the form halfway therefore
    // loses the result view but not the goods.
    m_Grant = ActivityService::Instance().OpenBoxReward(boxId);
    if (!m_Grant) {
        // Opened meanwhile, too few ducks, no row (logged) or no event any more: nothing to show.
        Close(true);
        return;
    }
    // The range test protects the array index. A missing graphic gives an empty track entry, and
    // the reward is then shown at once instead of waiting for an animation that will not complete.
    skeleton::SkeletonGraphic* graphic =
        boxId >= 1 && boxId <= Boxes ? boxAnimationStates[static_cast<std::size_t>(boxId - 1)].Get() : nullptr;
    const skeleton::TrackEntry entry = graphic ? graphic->State().SetAnimation("waitfordraw", false) : skeleton::TrackEntry();
    if (entry.IsEmpty()) {
        ShowReward();
        return;
    }
    // The completion may arrive after the form is gone or has been opened again, so the callback
    // holds a reference it must resolve and the number of this opening. If the press happened at
    // opening count 5, closing makes it 6 and the late callback does nothing.
    const engine::Ref<ActivityBoxRewardForm> self(this);
    const std::uint32_t opening = m_Openings;
    graphic->State().SetOnComplete(entry, [self, opening](skeleton::TrackEntry) {
        ActivityBoxRewardForm* form = self.Get();
        if (form && form->m_Openings == opening) form->ShowReward();
    });
}

// Display only: the goods and skin were handed out in OpenBox. It runs either directly from there
// or from the animation's completion.
void ActivityBoxRewardForm::ShowReward() {
    if (!m_Grant) return;
    FormParts::SetShown(seniorReward, true);
    // The snake preview appears only when the grant includes a skin; a SkinId of 0 hides it and
    // leaves the goods.
    FormParts::SetShown(snakeReward, m_Grant->SkinId > 0);
    if (UISnakeEntity* snake = mSnakes.Get(); snake && m_Grant->SkinId > 0) {
        FormParts::SetShown(mSnakes, true);
        snake->Init(mCurvy_Sin);
        snake->ChangeSkin(m_Grant->SkinId, std::nullopt);
    }
    // Cells from an earlier result are used again by index instead of being created for each
    // opening.
    for (std::size_t k = 0; k < m_Grant->Goods.size(); ++k) {
        if (BoxRewardItem* cell = ordinaryList.Reuse(k, ordinaryItem.Get(), ordinaryParent.Get()))
            cell->Show(m_Grant->Goods[k], 1);  // the grant is already doubled
    }
    // Hides cells left over from a larger result: with three cells in the list and two goods now,
    // the cell at index 2 is hidden.
    for (std::size_t k = m_Grant->Goods.size(); k < ordinaryList.size(); ++k) ordinaryList[k]->Hide();
    // The views are swapped last, after the cells and the snake have been filled in.
    FormParts::SetShown(boxNode, false);
    FormParts::SetShown(rewardNode, true);
}

void ActivityBoxRewardForm::OnButtonClose() {
    FormParts::PlaySound(FormParts::PressSound);
    Close(true);
}

}  // namespace qk::main
