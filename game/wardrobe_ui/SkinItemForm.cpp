// The skin cell's marks and lock, and its tap.
#include "game/wardrobe_ui/SkinItemForm.h"

#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/data/tables/QKSkinInfo.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/SkinActionArea.h"
#include "game/wardrobe_ui/SkinItem.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

// Draws one skin cell and passes its tap on to SkinService. SetData stores the skin id and calls
// RefreshData, which looks the skin up again, works out its state with SkinActionArea::StateOf and
// sets the lock, price, new sign, worn marks and small snake. RefreshState updates only the
// selection mark, so the page can call it alone when the preview moves. A tap changes the preview
// in the service.
constexpr const char* Owner = "SkinItemForm";

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.Get()) target->SetText(value);
}

}  // namespace

SkinItemForm::SkinItemForm(engine::Transform& tf) : WardrobeCellForm(tf, Owner) {
    mGold = FormParts::Find<engine::GameObject>(tf, Owner, "LockTip/Gold");
    mGoldText = FormParts::Find<engine::Text>(tf, Owner, "LockTip/Gold/BtnLayout/Text_Number");
    mAd = FormParts::Find<engine::GameObject>(tf, Owner, "LockTip/Ad");
    mAdText = FormParts::Find<engine::Text>(tf, Owner, "LockTip/Ad/BtnLayout/Text_Number");
    mSignIn = FormParts::Find<engine::GameObject>(tf, Owner, "LockTip/SingIn");
    // Without a "SnakeNode" the cell has no snake, and the marks and the tap still work.
    if (engine::Transform* snake = FormParts::Find<engine::Transform>(tf, Owner, "SnakeNode"))
        mSnakeItem = std::make_unique<SkinItem>(*snake);
    // The argument is ignored: the tap uses mSkinId, so a reused cell answers for the skin it
    // shows now.
    callback = [this](const std::any&) { OnBtnClick(); };
}

// Defaulted here, where SkinItem is a complete type that its owning pointer can delete.
SkinItemForm::~SkinItemForm() = default;

void SkinItemForm::SetData(const std::any& data) {
    ItemRender::SetData(data);
    // A payload that is not an int leaves the earlier skin id in place.
    if (const int* skinId = std::any_cast<int>(&data)) mSkinId = *skinId;
    ShowCell();
    RefreshData();
}

void SkinItemForm::RefreshData() {
    SkinService& skins = SkinService::Instance();
    const NewShowSnakeSkinData* look = skins.GetSkinDataById(mSkinId);
    if (!look) return;
    mData = *look;
    const bool worn = mSkinId == skins.SnakeSkinData().mSkinId;
    const QKSkinInfo* row = mData->SkinInfo();
    const SkinState state = SkinActionArea::StateOf(*mData, QKTimeUtils::CurrentTimeMillis());
    const bool usable = state == SkinState::Owned || state == SkinState::OnTrial;
    // Custom skins and skins without a table row have no price to show, so the lock, the mask and
    // the new sign are cleared. They must be hidden explicitly, as the reused cell may have shown
    // a locked skin before.
    if (mData->IsCustomSkin() || !row) {
        FormParts::SetShown(mLockTip, false);
        FormParts::SetShown(BlackMask, false);
        FormParts::SetShown(mNewSign, false);
    } else {
        const int costType = SkinService::GetCostType(*row);
        // At most one of the three price marks is shown; a Free skin gets none.
        FormParts::SetShown(mGold, costType == static_cast<int>(SkinCostType::Coins));
        FormParts::SetShown(mSignIn, costType == static_cast<int>(SkinCostType::SignIn));
        FormParts::SetShown(mAd, costType == static_cast<int>(SkinCostType::AdPieces));
        FormParts::SetShown(BlackMask, !usable);
        // The new sign needs all three: a reminder value above 0 in the table, a skin not
        // permanently owned, and no check recorded for it yet. A skin on trial can therefore still
        // carry it.
        FormParts::SetShown(mNewSign, row->NewProductReminder() > 0 && mData->UseTime != NewShowSnakeSkinData::Owned &&
                                          !skins.GetSnakeSkinCheck(mSkinId));
        FormParts::SetShown(mLockTip, !usable);
        if (!usable) {
            if (costType == static_cast<int>(SkinCostType::Coins)) SetText(mGoldText, std::to_string(row->Cost()));
            // Shows the pieces still missing: a cost of 10 with 4 earned reads "X 6".
            if (costType == static_cast<int>(SkinCostType::AdPieces))
                SetText(mAdText, "X " + std::to_string(row->Cost() - mData->mCurrUnlockNum));
        }
    }
    // The box needs a skin that can be used, while the use tip below needs only the worn id. A
    // worn skin whose trial has run out keeps the tip but loses the box.
    const bool wornBox = worn && (usable || mData->IsCustomSkin());
    ShowBox(wornBox);
    FormParts::SetShown(mUseTip, worn);
    RefreshState();
    // Passing the look itself picks the typed overload, so it is not wrapped in a std::any.
    if (mSnakeItem) mSnakeItem->SetData(*mData);
}

void SkinItemForm::RefreshState() { FormParts::SetShown(mSelectTip, mSkinId == SkinService::Instance().mShowSkinId); }

void SkinItemForm::OnBtnClick() {
    FormParts::PlaySound(FormParts::PressSound);
    SkinService& skins = SkinService::Instance();
    // Tapping the skin already previewed plays the sound and changes nothing else, so its new sign
    // is not cleared by the tap.
    if (mSkinId == skins.mShowSkinId) return;
    skins.SelectSkin(mSkinId);
    FormParts::SetShown(mNewSign, false);
}

}  // namespace qk::main
