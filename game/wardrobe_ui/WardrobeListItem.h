// The base of the wardrobe nodes' list cells (face parts, reaction groups, single reactions): the row
// id bound last, the selection and use marks, the background by whether the row is worn, and a tap that
// hands the row id to the node.
#pragma once

#include <functional>

#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace qk::main {

// Main thread only; owned by its node, one per cell object, rebound as the list scrolls.
class WardrobeListItem : public ItemRender {
public:
    using OnTap = std::function<void(int rowId)>;

    int Index = -1;  // the list position bound last
    int Id = 0;      // the row shown; 0 before the first bind

    void SetSelect(bool select);
    bool IsSelected() const;
    bool IsWorn() const;

protected:
    // `background` may be empty: the cell's own image. A tap plays sound 201, then `onTap` with Id.
    WardrobeListItem(engine::Transform& tf, const char* owner, const char* background, const char* selectMark,
                     const char* useMark, OnTap onTap);
    // The use mark, and the background sprite of atlas "Wardrobe" by whether the row is worn.
    void ShowWorn(bool worn, const char* wornBox, const char* otherBox);

    engine::Ref<engine::Image> ItemBg;
    engine::Ref<engine::GameObject> SelectMark;
    engine::Ref<engine::GameObject> UseMark;
};

}  // namespace qk::main
