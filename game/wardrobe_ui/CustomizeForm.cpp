// The customise page: its colour cells, undo, and the purchase of the composed colours.
#include "game/wardrobe_ui/CustomizeForm.h"

#include <string>

#include "framework/core/QKNotification.h"
#include "game/battle/BattleTuning.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKCustomizeInfo.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/CustomizeItemForm.h"
#include "game/wardrobe_ui/WardrobePay.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Runs the customise page as a view of the skin service's scratch colours. Init finds the controls
// and reads the colour table once; ShowForm resets the scratch colours, then reuses or creates one
// cell per row. Undo and purchase go to the service, and RefeashBtn reads the result back, so it
// has to run after each change of the colours. Cells share their index with m_CustomizeInfos.
constexpr const char* Owner = "CustomizeForm";

}  // namespace

void CustomizeForm::Init() {
    if (mInit) return;
    mInit = true;
    const engine::Transform& root = transform();
    mParent = FormParts::Find<engine::Transform>(root, Owner, "Scroll View/Viewport/Content");
    mTemplate = FormParts::Find<engine::Transform>(root, Owner, "Scroll View/Viewport/Content/CustomizeItem");
    mBtn_Revocation = FormParts::Find<engine::Button>(root, Owner, "Btn_Revocation");
    mBtn_Buy = FormParts::Find<engine::Button>(root, Owner, "Btn_Buy");
    mText_Cost = FormParts::Find<engine::Text>(root, Owner, "Btn_Buy/BtnLayout/Text_Number");
    FormParts::OnClick(root, Owner, "Btn_Revocation", [this] { OnBtnRevocationClick(); });
    FormParts::OnClick(root, Owner, "Btn_Buy", [this] { OnBtnBuyClick(); });
    for (const QKCustomizeInfo* row : GameTables::Rows<QKCustomizeInfo>())
        m_CustomizeInfos.emplace_back(row->Id(), row->Cost(), row->IconAsset());
    mCustomizeItemList.clear();
    // The template is only a source for copies; RefeashItemUI switches each cell on when it gets
    // its data.
    FormParts::SetShown(mTemplate, false);
    // Colours past the showcase snake's drawn parts would never show on it.
    const int drawnParts = BattleTuning::Instance().SnakeModelLength + 2;
    // A model length of 8, for example, allows 10 colours.
    SkinService::Instance().CustomizeColorLimit = drawnParts;
}

void CustomizeForm::ShowForm(int page) {
    if (!ShowForPage(page)) return;
    Init();
    SkinService::Instance().ShowCustomizeSkin();
    QKNotification::Push(this, Constant::Notification::EventId_WardrobeForm, Constant::Notification::ChangeSkin);
    engine::Transform* original = mTemplate.Get();
    for (std::size_t i = 0; i < m_CustomizeInfos.size(); ++i) {
        // Later showings find the cells already there and only refresh them, which also brings
        // back cells hidden by CloseForm.
        if (i < mCustomizeItemList.size()) {
            if (CustomizeItemForm* cell = mCustomizeItemList[i].Get()) cell->RefeashItemUI(m_CustomizeInfos[i]);
            continue;
        }
        if (!original) break;
        engine::GameObject& copy = engine::Instantiate(original->gameObject(), mParent.Get());
        CustomizeItemForm* cell = copy.GetComponent<CustomizeItemForm>();
        if (!cell) {
            FormParts::ReportMissing(Owner, "Scroll View/Viewport/Content/CustomizeItem (its CustomizeItemForm)");
            // Stopping here, not skipping the row, keeps cell i paired with row i on the next
            // showing.
            break;
        }
        cell->SetData(std::any(m_CustomizeInfos[i]));
        mCustomizeItemList.emplace_back(cell);
    }
    RefeashBtn();
}

void CustomizeForm::OnRenderChange() {
    // Before the first showing the buttons have not been looked up, and ShowForm refreshes them
    // itself.
    if (mInit) RefeashBtn();
}

void CustomizeForm::CloseForm() {
    if (!mInit) return;
    for (const engine::Ref<CustomizeItemForm>& cell : mCustomizeItemList)
        if (CustomizeItemForm* item = cell.Get()) item->Hide();
}

void CustomizeForm::RefeashBtn() {
    SkinService& skins = SkinService::Instance();
    // A single colour is not yet a composed skin, so undo and buy stay hidden and no price is
    // worked out until there are two.
    const bool composing = skins.TempSkin.size() >= 2;
    FormParts::SetShown(mBtn_Revocation, composing);
    FormParts::SetShown(mBtn_Buy, composing);
    if (!composing) return;
    if (engine::Text* cost = mText_Cost.Get()) cost->SetText("X" + std::to_string(skins.GetCalculatePrice()));
}

void CustomizeForm::OnBtnRevocationClick() {
    FormParts::PlaySound(FormParts::PressSound);
    SkinService::Instance().RemoveCustomizeSkin();
    RefeashBtn();
}

void CustomizeForm::OnBtnBuyClick() {
    FormParts::PlaySound(FormParts::PressSound);
    SkinService& skins = SkinService::Instance();
    if (!skins.AllowBuyCustomize()) {
        UIManager::ShowTip(MsgDialogData(RefusedTip, "", 2.0f));
        return;
    }
    const int price = skins.GetCalculatePrice();
    // The skin is added only after the payment went through; a false result ends the purchase with
    // the composed colours untouched here.
    if (!WardrobePay::PayOrShop(price)) return;
    skins.AddCustonizeSkin(false);
}

}  // namespace qk::main
