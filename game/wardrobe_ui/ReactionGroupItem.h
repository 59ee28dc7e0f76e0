// One cell of the reaction-group page: the group's six icons, and the marks of the group worn, the group
// previewed and a group still locked.
#pragma once

#include <vector>

#include "game/wardrobe_ui/WardrobeListItem.h"

namespace qk::main {

class QKReactionGroupInfo;

// Children of the cell: "Items" with "ItemIcon1" to "ItemIcon6", "SelectTip", "LockTip", "UseTip"; its
// own image is the background and its own button the tap.
class ReactionGroupItem : public WardrobeListItem {
public:
    static constexpr int Icons = 6;

    ReactionGroupItem(engine::Transform& trans, OnTap onTap);

    // Keeps the index; a row other than the one shown replaces the icons. Then Refresh.
    void SetData(int index, const QKReactionGroupInfo& info);
    // Worn, locked: from the record and the group states.
    void Refresh();

private:
    std::vector<engine::Ref<engine::Image>> ItemIcons;
    engine::Ref<engine::GameObject> LockMark;
};

// One cell of the single reactions: its icon of atlas "Common_Reaction" and the marks. Children:
// "ItemIcon", "SelectTip", "UseTip".
class ReactionItem : public WardrobeListItem {
public:
    ReactionItem(engine::Transform& trans, OnTap onTap);

    void SetData(int index, int reactionId);
    void Refresh();

private:
    engine::Ref<engine::Image> ItemIcon;
};

}  // namespace qk::main
