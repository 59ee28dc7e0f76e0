// The base of the game's list-cell views: wraps one cell object of a form, remembers the data the cell
// shows and hands a click on the cell's own button or toggle to the form, with that data.
#pragma once

#include <any>
#include <functional>

#include "game/ui/FormSubscriptions.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
class Transform;
}  // namespace engine

namespace qk::main {

// Main thread only. The cell object is held by checked reference (a pooled cell can die with its form
// first); the click subscription goes with this object. A cell object shows many entries over its life.
class ItemRender {
public:
    using Callback = std::function<void(const std::any& data)>;

    // Wires a button on the cell object itself (not a child) to OnClickButton, else a toggle on it to
    // OnClickToggle.
    explicit ItemRender(engine::Transform& tf);
    // Holds no cell and wires nothing.
    ItemRender() = default;
    virtual ~ItemRender();
    ItemRender(const ItemRender&) = delete;
    ItemRender& operator=(const ItemRender&) = delete;

    // Stores the data; subclasses override it to fill the cell (and call this to keep the data).
    virtual void SetData(const std::any& data);

    void OnClickButton();
    // Only switching on calls back.
    void OnClickToggle(bool set);

    engine::Transform* transform() const { return m_Transform.Get(); }
    engine::GameObject* gameObject() const;

    Callback callback;  // the form's click handler; may be empty

protected:
    std::any data;  // the data last given to SetData; passed to callback on click

private:
    engine::Ref<engine::Transform> m_Transform;
    FormSubscriptions m_Subscriptions;
};

}  // namespace qk::main
