// The shared marks of a wardrobe list cell.
#include "game/wardrobe_ui/WardrobeCellForm.h"

#include "framework/ui/UIUtils.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {

// Finds the marks that wardrobe cells have in common and hides the selection mark, so a cell
// starts unselected until a derived class shows it. Hide and ShowCell switch the whole cell
// object, while ShowBox changes only the background picture.
WardrobeCellForm::WardrobeCellForm(engine::Transform& tf, const char* owner) : ItemRender(tf) {
    mImage_Bg = tf.gameObject().GetComponent<engine::Image>();
    mUseTip = FormParts::Find<engine::GameObject>(tf, owner, "UseTip");
    mSelectTip = FormParts::Find<engine::GameObject>(tf, owner, "SelectTip");
    mLockTip = FormParts::Find<engine::GameObject>(tf, owner, "LockTip");
    mNewSign = FormParts::Find<engine::GameObject>(tf, owner, "NewSign");
    BlackMask = FormParts::Find<engine::GameObject>(tf, owner, "BlackMask");
    FormParts::SetShown(mSelectTip, false);
}

void WardrobeCellForm::Hide() {
    if (engine::GameObject* cell = gameObject()) cell->SetActive(false);
}

void WardrobeCellForm::ShowCell() {
    if (engine::GameObject* cell = gameObject()) cell->SetActive(true);
}

void WardrobeCellForm::ShowBox(bool worn) {
    // The background is the Image on the cell object itself; a cell without one keeps its look and
    // the call does nothing.
    if (engine::Image* background = mImage_Bg.Get()) UIUtils::ReplaceImageInAtlas(background, worn ? WornBox : OtherBox, false);
}

}  // namespace qk::main
