// One cell of the face-part page's eyes or mouth list: the part's icon, and the marks of the part worn
// and the part previewed.
#pragma once

#include "game/wardrobe_ui/WardrobeListItem.h"

namespace qk::main {

class QKStaticFaceInfo;

// Children of the cell: "ItemIcon", "ItemBg", "SelectMark", "UseMark"; its own button is the tap.
class StaticFaceItem : public WardrobeListItem {
public:
    StaticFaceItem(engine::Transform& trans, OnTap onTap);

    int Part = 0;  // 0 eyes, 1 mouth

    // Keeps the index; a row other than the one shown replaces the icon. Then Refresh.
    void SetData(int index, const QKStaticFaceInfo& info);
    // The use mark and the background by whether the record wears the part.
    void Refresh();

private:
    engine::Ref<engine::Image> ItemIcon;
};

}  // namespace qk::main
