// The interaction components as template types. Fields per type (lower camel case):
//   EventSystem: pixelDragThreshold        GraphicRaycaster, EventTrigger: none (listeners come from code)
//   every selectable (Button, Toggle, Slider, InputField): interactable, transition ("None",
//           "ColorTint", "Scale"), targetGraphic (path), normalColor, highlightedColor, pressedColor,
//           selectedColor, disabledColor, colorMultiplier, fadeDuration, normalScale, highlightedScale,
//           pressedScale, selectedScale, disabledScale, scaleDuration
//   Toggle: isOn, group (path of a ToggleGroup), graphic (path of the check graphic)
//   ToggleGroup: allowSwitchOff
//   Slider: fillRect, handleRect (paths), direction ("LeftToRight", "RightToLeft", "BottomToTop",
//           "TopToBottom"), minValue, maxValue, wholeNumbers, value
//   InputField: text, characterLimit, contentType ("Standard", "IntegerNumber", "DecimalNumber",
//           "Alphanumeric"), shouldHideMobileInput, textComponent (path of a Text), placeholder (path)
//   ScrollRect: content, viewport (paths), horizontal, vertical, movementType ("Unrestricted",
//           "Elastic", "Clamped"), elasticity, inertia, decelerationRate, scrollSensitivity
//   Animator: controller (a controller object as AnimationJson.h describes), speed, updateMode
//           ("Normal", "UnscaledTime")
#include "runtime/engine/ui/widgets/InteractionRegistration.h"

#include <string>

#include "runtime/engine/animation/AnimationJson.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/TemplateEnum.h"
#include "runtime/engine/ui/events/EventSystem.h"
#include "runtime/engine/ui/events/EventTrigger.h"
#include "runtime/engine/ui/events/GraphicRaycaster.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/InputField.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "runtime/engine/ui/widgets/Toggle.h"
#include "runtime/engine/ui/widgets/ToggleGroup.h"

namespace engine {

void EventSystem::ReadFields(TemplateFields& fields) {
    int threshold = m_PixelDragThreshold;
    if (fields.Read("pixelDragThreshold", threshold)) SetPixelDragThreshold(threshold);
}

void Selectable::ReadSelectableFields(TemplateFields& fields) {
    fields.Read("interactable", m_Interactable);
    ReadEnum(fields, "transition",
             {{"None", SelectableTransition::None},
              {"ColorTint", SelectableTransition::ColorTint},
              {"Scale", SelectableTransition::Scale}},
             m_Transition);
    ReferenceFields.Read(*this, fields);
    fields.Read("normalColor", m_Colors.NormalColor);
    fields.Read("highlightedColor", m_Colors.HighlightedColor);
    fields.Read("pressedColor", m_Colors.PressedColor);
    fields.Read("selectedColor", m_Colors.SelectedColor);
    fields.Read("disabledColor", m_Colors.DisabledColor);
    fields.Read("colorMultiplier", m_Colors.ColorMultiplier);
    fields.Read("fadeDuration", m_Colors.FadeDuration);
    fields.Read("normalScale", m_Scales.NormalScale);
    fields.Read("highlightedScale", m_Scales.HighlightedScale);
    fields.Read("pressedScale", m_Scales.PressedScale);
    fields.Read("selectedScale", m_Scales.SelectedScale);
    fields.Read("disabledScale", m_Scales.DisabledScale);
    fields.Read("scaleDuration", m_Scales.Duration);
}

void Button::ReadFields(TemplateFields& fields) { ReadSelectableFields(fields); }

void Toggle::ReadFields(TemplateFields& fields) {
    ReadSelectableFields(fields);
    ReferenceFields.Read(*this, fields);
    fields.Read("isOn", m_IsOn);
}

void ToggleGroup::ReadFields(TemplateFields& fields) { fields.Read("allowSwitchOff", m_AllowSwitchOff); }

void Slider::ReadFields(TemplateFields& fields) {
    ReadSelectableFields(fields);
    ReferenceFields.Read(*this, fields);
    ReadEnum(fields, "direction",
             {{"LeftToRight", SliderDirection::LeftToRight},
              {"RightToLeft", SliderDirection::RightToLeft},
              {"BottomToTop", SliderDirection::BottomToTop},
              {"TopToBottom", SliderDirection::TopToBottom}},
             m_Direction);
    fields.Read("minValue", m_MinValue);
    fields.Read("maxValue", m_MaxValue);
    fields.Read("wholeNumbers", m_WholeNumbers);
    fields.Read("value", m_Value);  // clamped when the slider is enabled
}

void InputField::ReadFields(TemplateFields& fields) {
    ReadSelectableFields(fields);
    fields.Read("characterLimit", m_CharacterLimit);
    ReadEnum(fields, "contentType",
             {{"Standard", InputContentType::Standard},
              {"IntegerNumber", InputContentType::IntegerNumber},
              {"DecimalNumber", InputContentType::DecimalNumber},
              {"Alphanumeric", InputContentType::Alphanumeric}},
             m_ContentType);
    fields.Read("shouldHideMobileInput", m_ShouldHideMobileInput);
    std::string text;
    if (fields.Read("text", text)) m_Text = Accepted(text);
    ReferenceFields.Read(*this, fields);
}

void ScrollRect::ReadFields(TemplateFields& fields) {
    ReferenceFields.Read(*this, fields);
    fields.Read("horizontal", m_Horizontal);
    fields.Read("vertical", m_Vertical);
    ReadEnum(fields, "movementType",
             {{"Unrestricted", ScrollMovementType::Unrestricted},
              {"Elastic", ScrollMovementType::Elastic},
              {"Clamped", ScrollMovementType::Clamped}},
             m_MovementType);
    fields.Read("elasticity", m_Elasticity);
    fields.Read("inertia", m_Inertia);
    fields.Read("decelerationRate", m_DecelerationRate);
    fields.Read("scrollSensitivity", m_ScrollSensitivity);
}

void Animator::ReadFields(TemplateFields& fields) {
    if (const nlohmann::json* controller = fields.Raw("controller"))
        SetController(ReadAnimatorController(*controller, fields.Where() + ", field controller"));
    float speed = m_Speed;
    if (fields.Read("speed", speed)) SetSpeed(speed);
    ReadEnum(fields, "updateMode",
             {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}},
             m_UpdateMode);
}

void RegisterUIInteractionComponents(ComponentRegistry& registry) {
    registry.Register<EventSystem>("EventSystem");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<EventTrigger>("EventTrigger");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Slider>("Slider");
    registry.Register<InputField>("InputField");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<Animator>("Animator");
}

}  // namespace engine
