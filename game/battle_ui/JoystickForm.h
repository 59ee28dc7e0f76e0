// The battle's touch layer (form 101): a floating joystick under the first finger that writes the
// steering direction, boosting under a second finger (or the right mouse button, or the space key on
// the desktop), three item buttons and the back button.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/QKEventArgs.h"
#include "game/battle_ui/ActiveSkillItem.h"
#include "game/battle_ui/JoystickPointers.h"
#include "game/ui/UGuiForm.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class BaseEventData;
class Button;
class EventTrigger;
class RectTransform;
class TemplateFields;
}  // namespace engine

namespace qk::main {

// Its template holds "Joystick" (the base) with "Image_Center" (the knob), "BG_SpeedUp" (the boost
// marker), "Effect", "Button_Back", "ItemNode" with the three item buttons, and "TouchArea", whose
// event trigger (added when missing) routes pointer down, up and drag here. Positions of the base and
// the marker are anchored at the canvas's bottom-left corner. Main thread only.
class JoystickForm : public engine::Behaviour<JoystickForm, UGuiForm> {
public:
    static constexpr int ItemGoods[] = {11009, 11007, 11011};  // children 0, 1, 2 of "ItemNode"

    float offsetMax = 90.0f;          // knob radius, canvas units
    float joyStickMoveSpeed = 0.5f;   // share of the overshoot the base follows per drag event (0..1)

    JoystickForm() = default;
    // A copy keeps the template values; its parts and item buttons are found again by its OnInit.
    JoystickForm(const JoystickForm& other)
        : engine::Behaviour<JoystickForm, UGuiForm>(other), offsetMax(other.offsetMax), joyStickMoveSpeed(other.joyStickMoveSpeed) {}

    // The canvas position of the base centre as pixels of the screen.
    engine::Vector2 JoystickPos;
    // The canvas size in canvas units: the form's own rectangle, which stretches over it (before layout,
    // the reference height of the game's canvas scaler in the screen's shape).
    engine::Vector2 screenSize;
    bool shouldMoveJoystick = false;
    engine::Vector2 mJoyCenterPos;  // knob position on the base, canvas units
    engine::Vector2 mJoyStickPos;   // where the base is pulled, canvas units
    engine::Vector2 mAnchoredPosition;
    JoystickPointers Pointers;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    // The desktop's boost keys: the right mouse button and the space key boost while held, as a
    // second finger would.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The touch area's pointer events (pointer id and screen position are used).
    void OnPointDown(engine::BaseEventData& data);
    void OnPointUp(engine::BaseEventData& data);
    void OnDrag(engine::BaseEventData& data);

    // pos: screen pixels.
    void StartMove(engine::Vector2 pos);
    void EndMove();
    void SpeedUp(engine::Vector2 pos);
    void EndSpeedUp();
    // offset: the finger from the base, canvas units.
    void ChangePos(engine::Vector2 offset);
    void SetJoyCenterPos(engine::Vector2 offset, float r);
    // Everything back to rest: both slots free, no boost, the base and the marker hidden.
    void ReSetData();
    void RefreshItem();
    void OnBtnBackClick();

    void OnGameStateChange(appfw::EventSender sender, const appfw::GameEventArgs& e);
    // The interface switched off hides the base and the boost marker; the touch layer stays, so the
    // snake is still steered.
    void OnInterfaceSettingChange(appfw::EventSender sender, const appfw::GameEventArgs& e);
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);

    const std::vector<std::unique_ptr<ActiveSkillItem>>& ItemButtonList() const { return m_ItemButtonList; }
    bool KeyBoosting() const { return m_KeyBoost; }

    // "offsetMax", "joyStickMoveSpeed".
    void ReadFields(engine::TemplateFields& fields);

private:
    void SetBoostMode(bool boost) const;
    void MeasureCanvas();
    engine::Vector2 ToCanvas(engine::Vector2 screen) const;

    engine::Ref<engine::RectTransform> mJoystick;
    engine::Ref<engine::RectTransform> mJoystick_Center;
    engine::Ref<engine::RectTransform> mIcon_SpeedUp;
    engine::Ref<engine::Transform> mEffect;
    engine::Ref<engine::Button> mBtn_Back;
    engine::Ref<engine::Transform> mItemNode;
    std::vector<std::unique_ptr<ActiveSkillItem>> m_ItemButtonList;

    bool m_KeyBoost = false;  // a desktop boost key is held
};

}  // namespace qk::main
