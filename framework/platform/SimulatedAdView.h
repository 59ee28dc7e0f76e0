// One placeholder view of the simulated platform's ads: a video panel over the whole UI with the ad's
// name and a close button that counts down, or a banner strip at the bottom or top with the name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace qk {

// On a video view's close button: counts real seconds down on the button's text, with the button not
// pressable meanwhile; then the button reads "Close" and its press (a click, or Button::Press) closes
// the view once. Until then the ad is not over.
class SimulatedAdCountdown final : public engine::Behaviour<SimulatedAdCountdown> {
public:
    SimulatedAdCountdown() = default;
    // A copy starts idle and hears its own object's button.
    SimulatedAdCountdown(const SimulatedAdCountdown& other) : Behaviour(other) {}

    void Begin(float seconds, std::function<void()> onPressed);
    void Cancel() { m_OnPressed = nullptr; }
    bool CanClose() const { return m_OnPressed && m_Remaining <= 0.0f; }

protected:
    void Update() override;

private:
    void ShowRemaining();
    void OnButtonClicked();

    float m_Remaining = 0.0f;
    int m_Shown = -1;  // whole seconds on the text
    std::function<void()> m_OnPressed;
    bool m_Listening = false;
};

// A handle to a view in the scene: a checked reference, empty when there is no view (or it is gone).
// The view's children are found by name: "Node/Text" shows the ad's name, "Node/CloseButton" (videos
// only) closes it.
class SimulatedAdView {
public:
    enum class Kind { Video, BottomBanner, TopBanner };

    SimulatedAdView() = default;
    // A view the scene provides.
    static SimulatedAdView Take(engine::GameObject& view);
    // Builds a view of that kind under the parent (stretched over it), hidden.
    static SimulatedAdView Build(engine::Transform& parent, Kind kind);

    bool IsValid() const { return m_Root.IsValid(); }
    bool HasCloseButton() const { return m_CloseButton.IsValid(); }

    void Show(std::string_view adName);
    // Shows the view; once the countdown is over a press of its close button hides it and onClose runs.
    void ShowVideo(std::string_view adName, float seconds, std::function<void()> onClose);
    void Hide();

private:
    engine::Ref<engine::GameObject> m_Root;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::GameObject> m_CloseButton;
};

}  // namespace qk
