// The wardrobe list cell's marks, background and tap.
#include "game/wardrobe_ui/WardrobeListItem.h"

#include "framework/ui/UIUtils.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {

// Binds one list cell to its background image and its two marks, found once here and then used by
// the other methods. The marks' active state is itself the record of selected and worn: SetSelect
// and ShowWorn write it, IsSelected and IsWorn read it back.
WardrobeListItem::WardrobeListItem(engine::Transform& tf, const char* owner, const char* background,
                                   const char* selectMark, const char* useMark, OnTap onTap)
    : ItemRender(tf) {
    ItemBg = *background ? FormParts::Find<engine::Image>(tf, owner, background) : tf.gameObject().GetComponent<engine::Image>();
    SelectMark = FormParts::Find<engine::GameObject>(tf, owner, selectMark);
    UseMark = FormParts::Find<engine::GameObject>(tf, owner, useMark);
    callback = [this, onTap = std::move(onTap)](const std::any&) {
        FormParts::PlaySound(FormParts::PressSound);
        // Id is read at the time of the tap, so a rebound cell reports its present row; while it
        // is 0 the sound plays but nothing is called.
        if (onTap && Id != 0) onTap(Id);
    };
}

void WardrobeListItem::SetSelect(bool select) { FormParts::SetShown(SelectMark, select); }

bool WardrobeListItem::IsSelected() const {
    const engine::GameObject* mark = SelectMark.Get();
    // A mark whose object is gone counts as not selected.
    return mark && mark->ActiveSelf();
}

bool WardrobeListItem::IsWorn() const {
    const engine::GameObject* mark = UseMark.Get();
    return mark && mark->ActiveSelf();
}

void WardrobeListItem::ShowWorn(bool worn, const char* wornBox, const char* otherBox) {
    FormParts::SetShown(UseMark, worn);
    UIUtils::ReplaceImageInAtlas(ItemBg.Get(), "Wardrobe", worn ? wornBox : otherBox, false, "UI");
}

}  // namespace qk::main
