// The face cell's icons, marks and tap.
#include "game/wardrobe_ui/FaceItemForm.h"

#include <string>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/tables/QKFaceInfo.h"
#include "game/data/tables/QKSkinInfo.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/FaceItem.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

// Draws a face's state into a cell and turns a tap into a preview request. SetData takes a face
// id, fills the icon row and sets the marks from what the skin service holds at that moment, so a
// purchase or a change of face shows only after SetData runs again. The selection mark is
// separate: SetData leaves it alone and SetSelect sets it.
constexpr const char* Owner = "FaceItemForm";

}  // namespace

FaceItemForm::FaceItemForm(engine::Transform& tf) : WardrobeCellForm(tf, Owner) {
    mText_Number = FormParts::Find<engine::Text>(tf, Owner, "LockTip/BtnLayout/Text_Number");
    mParent = FormParts::Find<engine::Transform>(tf, Owner, "SnakeNode");
    mTemplate = FormParts::Find<engine::Transform>(tf, Owner, "SnakeNode/FaceItem");
    // The template stays hidden; FaceIconAt copies it for each icon needed.
    FormParts::SetShown(mTemplate, false);
    callback = [this](const std::any&) { OnItemClick(); };
}

FaceItemForm::~FaceItemForm() = default;

void FaceItemForm::SetData(const std::any& userData) {
    ItemRender::SetData(userData);
    const int* faceId = std::any_cast<int>(&userData);
    SkinService& skins = SkinService::Instance();
    const QKFaceInfo* face = faceId ? skins.GetFaceInfoById(*faceId) : nullptr;
    // A value that is not an int, or an id without a row, leaves the cell showing its previous
    // face.
    if (!face) return;
    mFaceId = face->Id();
    // A face with fewer variants (logged when the table loaded) shows what it has.
    const std::vector<std::string> names = face->IconNames();
    const int shown = face->CellVariantCount();
    for (int i = 0; i < shown; ++i) {
        FaceItem* icon = FaceIconAt(mItemList, static_cast<std::size_t>(i), mTemplate.Get(), mParent.Get());
        if (!icon) break;
        icon->SetData(std::any(FaceItemData(face->AssetPath(), names[static_cast<std::size_t>(i)], face->ModelIdAt(i), i)));
    }
    // Hides icons left from a face with more variants: after 6 icons, a face showing 4 hides icons
    // 4 and 5.
    for (std::size_t i = static_cast<std::size_t>(shown); i < mItemList.size(); ++i) mItemList[i]->Hide();

    const bool owned = skins.HasFaceById(mFaceId);
    const bool worn = mFaceId == skins.SnakeSkinData().mFaceId;
    FormParts::SetShown(mUseTip, worn);
    FormParts::SetShown(mLockTip, !owned);
    FormParts::SetShown(BlackMask, !owned);
    if (const QKSkinInfo* row = skins.GetSkinInfoById(mFaceId)) FormParts::SetShown(mNewSign, row->NewProductReminder() > 0);
    // The box needs both conditions, while the use tip above needs only that the face is worn.
    ShowBox(owned && worn);
    ShowCell();
    // The price sits under the lock tip, so it can be written for an owned face too without being
    // seen.
    if (engine::Text* price = mText_Number.Get()) price->SetText("x" + std::to_string(face->Cost()));
}

// Compares ids itself, so the page can pass the same id to all cells and the old mark clears as
// the new one appears.
void FaceItemForm::SetSelect(int faceId) { FormParts::SetShown(mSelectTip, faceId == mFaceId); }

void FaceItemForm::OnItemClick() {
    FormParts::PlaySound(FormParts::PressSound);
    QKNotification::Push(this, Constant::Notification::EventId_WardrobeForm, Constant::Notification::ChangeShowFace,
                         mFaceId);
}

}  // namespace qk::main
