// The face-part cell's icon and marks.
#include "game/wardrobe_ui/StaticFaceItem.h"

#include <algorithm>

#include "framework/ui/UIUtils.h"
#include "game/data/tables/QKStaticFaceInfo.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {
namespace {

// Draws one face-part cell. SetData swaps the icon only when the cell is bound to a different row,
// then Refresh looks for the kept Id in the record's part list to choose the worn or plain look,
// so Refresh relies on an earlier SetData.
constexpr const char* Owner = "StaticFaceItem";

}  // namespace

StaticFaceItem::StaticFaceItem(engine::Transform& trans, OnTap onTap)
    : WardrobeListItem(trans, Owner, "ItemBg", "SelectMark", "UseMark", std::move(onTap)) {
    ItemIcon = FormParts::Find<engine::Image>(trans, Owner, "ItemIcon");
}

void StaticFaceItem::SetData(int index, const QKStaticFaceInfo& info) {
    Index = index;
    // Id and Part change only together with the icon, so a cell rebound to the row it already
    // shows keeps its picture and takes just the new index.
    if (info.Id() != Id) {
        UIUtils::ReplaceImageInAtlas(ItemIcon.Get(), info.Atlas(), info.AssetPath(), false, "UI");
        Id = info.Id();
        Part = info.Part();
    }
    Refresh();
}

void StaticFaceItem::Refresh() {
    const std::vector<int>& worn = SkinService::Instance().SnakeSkinData().mPartList;
    ShowWorn(std::find(worn.begin(), worn.end(), Id) != worn.end(), "ui_Style_box_6", "ui_Style_box_5");
}

}  // namespace qk::main
