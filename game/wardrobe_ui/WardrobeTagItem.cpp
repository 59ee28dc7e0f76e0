// A wardrobe tab's looks and press.
#include "game/wardrobe_ui/WardrobeTagItem.h"

#include <utility>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {

// Finds the tab's two looks and its text, and routes the button's click to Press. Press hands the
// index to the owner's callback and then announces it as a notification; it leaves the looks
// alone, which change only through SetSelected.
WardrobeTagItem::WardrobeTagItem(engine::Transform& tab, int index, std::function<void(int)> onClick)
    : OnClick(std::move(onClick)), Index(index) {
    ActiveNode = FormParts::Find<engine::GameObject>(tab, "WardrobeTagItem", "ActiveNode");
    InactiveNode = FormParts::Find<engine::GameObject>(tab, "WardrobeTagItem", "InactiveNode");
    CollectText = FormParts::Find<engine::Text>(tab, "WardrobeTagItem", "CollectText");
    m_Subscriptions.OnClick(tab.gameObject().GetComponent<engine::Button>(), [this] { Press(); });
}

void WardrobeTagItem::SetSelected(bool selected) {
    FormParts::SetShown(ActiveNode, selected);
    // The opposite value goes to the second node, so one look replaces the other.
    FormParts::SetShown(InactiveNode, !selected);
}

void WardrobeTagItem::Press() {
    if (OnClick) OnClick(Index);
    // Pushed after the callback has returned, so listeners run once the owner has dealt with the
    // press.
    QKNotification::Push(nullptr, Constant::Notification::EventId_WardrobeForm, Constant::Notification::ChangeTag, Index);
}

}  // namespace qk::main
