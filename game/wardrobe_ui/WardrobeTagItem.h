// One tab of the wardrobe's tab bar: its selected and unselected looks, and its press.
#pragma once

#include <functional>

#include "game/ui/FormSubscriptions.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

// Main thread only; owned by the wardrobe form, made on a child of "TagNode" (a button with the children
// "ActiveNode", "InactiveNode" and "CollectText").
class WardrobeTagItem {
public:
    // A press calls `onClick` with the index, then pushes 6006 "ChangeTag" with it (also when the form
    // refused the page or it was shown already: the showcase snake starts or stops its emotes by it).
    WardrobeTagItem(engine::Transform& tab, int index, std::function<void(int)> onClick);
    WardrobeTagItem(const WardrobeTagItem&) = delete;
    WardrobeTagItem& operator=(const WardrobeTagItem&) = delete;

    void SetSelected(bool selected);
    void Press();

    engine::Ref<engine::GameObject> ActiveNode;
    engine::Ref<engine::GameObject> InactiveNode;
    engine::Ref<engine::Text> CollectText;
    std::function<void(int)> OnClick;
    int Index = 0;

private:
    FormSubscriptions m_Subscriptions;
};

}  // namespace qk::main
