// One item button of the joystick screen: the owned count of a goods item, greyed at 0, and a tap that
// spends one to start that power-up on the player's snake at once.
#pragma once

#include "game/ui/FormSubscriptions.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

// Main thread only. Holds its button's parts by checked reference and its click subscription, which
// goes with it.
class ActiveSkillItem {
public:
    // The button object's children "Icon" and "Num" and the button on the object itself; the icon is the
    // goods row's sprite.
    ActiveSkillItem(engine::Transform& button, int id);
    ActiveSkillItem(const ActiveSkillItem&) = delete;
    ActiveSkillItem& operator=(const ActiveSkillItem&) = delete;

    // The power-up (prop id) a goods item starts; 0 for an id that is no item.
    static int PropIdOf(int goodsId);

    int Id() const { return m_Id; }
    // The owned count as text; the icon full colour, or half grey at 0.
    void Refresh();
    // Spends one and starts the power-up: nothing at 0 owned, without a living player snake, or while
    // that power-up still runs on it.
    void OnClick();

private:
    int m_Id = 0;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::Text> m_Num;
    engine::Ref<engine::Button> m_Button;
    FormSubscriptions m_Subscriptions;
};

}  // namespace qk::main
