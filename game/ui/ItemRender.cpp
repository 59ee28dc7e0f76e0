// The list cell's wiring and its click forwarding.
#include "game/ui/ItemRender.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Toggle.h"

namespace qk::main {

// A click travels in two hops: the widget on the cell calls a member here, and that passes the
// stored data to callback if one is set. Both lambdas capture this, so they count on
// m_Subscriptions being cleared with the object. The data is read at click time, so a reused cell
// reports the entry it was last given.
ItemRender::ItemRender(engine::Transform& tf) : m_Transform(tf) {
    engine::GameObject& cell = tf.gameObject();
    if (engine::Button* button = cell.GetComponent<engine::Button>()) {
        m_Subscriptions.OnClick(button, [this] { OnClickButton(); });
    } else if (engine::Toggle* toggle = cell.GetComponent<engine::Toggle>()) {
        m_Subscriptions.Subscribe(toggle, &engine::Toggle::OnValueChanged, [this](bool set) { OnClickToggle(set); });
    }
}

ItemRender::~ItemRender() = default;

void ItemRender::SetData(const std::any& value) { data = value; }

void ItemRender::OnClickButton() {
    if (callback) callback(data);
}

void ItemRender::OnClickToggle(bool set) {
    if (set && callback) callback(data);
}

engine::GameObject* ItemRender::gameObject() const {
    engine::Transform* tf = m_Transform.Get();
    return tf ? &tf->gameObject() : nullptr;
}

}  // namespace qk::main
