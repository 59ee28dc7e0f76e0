// The simulated ads' placeholder views built with the UI toolkit, and the countdown that keeps a
// video's close button from being pressed before the video is over.
#include "framework/platform/SimulatedAdView.h"

#include <cmath>
#include <utility>

#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk {
namespace {

using engine::Vector2;

// A child with a rectangle between the anchors, offsets 0 (so stretched over that part of the parent).
engine::GameObject& AddRect(engine::Transform& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax) {
    engine::GameObject& object = parent.gameObject().GetScene().CreateGameObject(std::move(name), &parent);
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    // Zero offsets make the rectangle exactly the anchored area. With both anchors on one point
    // that area has no size, so such a caller must set a size itself, as the close button does.
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
    return object;
}

engine::Text& AddLabel(engine::Transform& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                       int fontSize) {
    engine::Text& text = AddRect(parent, std::move(name), anchorMin, anchorMax).AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(engine::Color::White());
    // Labels fill their parent, so they are kept out of hit testing and touches reach the image
    // behind them.
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

// ---- SimulatedAdCountdown.

void SimulatedAdCountdown::Begin(float seconds, std::function<void()> onPressed) {
    engine::Button* button = GetComponent<engine::Button>();
    // Begin runs for every video shown, but the click handler is added only once for this
    // component; otherwise handlers would pile up on the button.
    if (button && !m_Listening) {
        // The handler holds a checked reference instead of the bare pointer, so a click that comes
        // after the component is gone does nothing.
        button->OnClick().Subscribe([self = engine::Ref<SimulatedAdCountdown>(this)] {
            if (SimulatedAdCountdown* countdown = self.Get()) countdown->OnButtonClicked();
        });
        m_Listening = true;
    }
    m_Remaining = seconds;
    // No real count is -1, so the ShowRemaining below refreshes the text and the button even when
    // the last countdown stopped on the same number.
    m_Shown = -1;
    m_OnPressed = std::move(onPressed);
    ShowRemaining();
}

void SimulatedAdCountdown::Update() {
    if (!m_OnPressed || m_Remaining <= 0.0f) return;
    // Unscaled time keeps the countdown running while the game's time scale is 0.
    m_Remaining -= engine::Time::UnscaledDeltaTime();
    ShowRemaining();
}

void SimulatedAdCountdown::ShowRemaining() {
    // Rounding up keeps the button shut until the time is really over: 4.2 s left reads 5, 0.01 s
    // reads 1, and only 0 or less gives 0, which agrees with the test in CanClose.
    const int seconds = static_cast<int>(std::ceil(std::max(m_Remaining, 0.0f)));
    if (seconds == m_Shown) return;
    m_Shown = seconds;
    if (engine::Button* button = GetComponent<engine::Button>()) button->SetInteractable(seconds == 0);
    if (engine::Text* text = GetComponentInChildren<engine::Text>(true)) {
        text->SetText(seconds > 0 ? "Close in " + std::to_string(seconds) : "Close");
    }
}

void SimulatedAdCountdown::OnButtonClicked() {
    if (!CanClose()) return;
    // The callback is taken out of the member before it runs. It hides the view, and Hide calls
    // Cancel, which would otherwise clear the function while it is executing. The emptied member
    // also makes a second press fail CanClose.
    std::function<void()> pressed = std::exchange(m_OnPressed, nullptr);
    pressed();
}

// ---- SimulatedAdView.

SimulatedAdView SimulatedAdView::Take(engine::GameObject& view) {
    // A child that is not found leaves its reference empty, and the other methods test for that,
    // so a scene view may lack the label or the button.
    SimulatedAdView taken;
    taken.m_Root = view;
    if (engine::Transform* text = view.transform().Find("Node/Text")) {
        taken.m_Text = text->gameObject().GetComponent<engine::Text>();
    }
    if (engine::Transform* button = view.transform().Find("Node/CloseButton")) {
        engine::GameObject& closeButton = button->gameObject();
        taken.m_CloseButton = closeButton;
        // Components are added only where they are missing, so a view prepared in the scene keeps
        // its own button, and taking the same view twice adds nothing.
        if (!closeButton.GetComponent<engine::Button>()) {
            closeButton.AddComponent<engine::Button>().SetTargetGraphic(closeButton.GetComponent<engine::Image>());
        }
        if (!closeButton.GetComponent<SimulatedAdCountdown>()) closeButton.AddComponent<SimulatedAdCountdown>();
    }
    return taken;
}

SimulatedAdView SimulatedAdView::Build(engine::Transform& parent, Kind kind) {
    const char* name = kind == Kind::Video          ? "VideoNode"
                       : kind == Kind::BottomBanner ? "BottomBannerNode"
                                                    : "TopBannerNode";
    engine::GameObject& root = AddRect(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::RectTransform& rect = *root.GetComponent<engine::RectTransform>();
    if (kind == Kind::BottomBanner) {
        // The full stretch is narrowed to the bottom edge: the width follows the parent (delta 0),
        // and with the pivot at y 0 the 150 units of height grow upwards from the edge. The top
        // banner mirrors this.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect.SetPivot({0.5f, 0.0f});
        rect.SetSizeDelta({0.0f, 150.0f});
    } else if (kind == Kind::TopBanner) {
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({0.0f, 150.0f});
    }
    // A video covers the game and takes its touches; a banner is a strip.
    root.AddComponent<engine::Image>().SetColor(kind == Kind::Video ? engine::Color(0.0f, 0.0f, 0.0f, 0.85f)
                                                                    : engine::Color(0.15f, 0.15f, 0.2f, 0.9f));
    // The names "Node", "Text" and "CloseButton" must match the paths that Take looks up, or the
    // built view would come out without its label or button.
    engine::Transform& node = AddRect(root.transform(), "Node", {0.0f, 0.0f}, {1.0f, 1.0f}).transform();
    AddLabel(node, "Text", {0.0f, 0.0f}, {1.0f, 1.0f}, kind == Kind::Video ? 48 : 32);
    if (kind == Kind::Video) {
        engine::GameObject& button = AddRect(node, "CloseButton", {1.0f, 1.0f}, {1.0f, 1.0f});
        engine::RectTransform& buttonRect = *button.GetComponent<engine::RectTransform>();
        buttonRect.SetPivot({1.0f, 1.0f});
        buttonRect.SetSizeDelta({240.0f, 80.0f});
        // Anchors and pivot share the parent's top right corner, so the 240 x 80 button covers 40
        // to 280 units from the right edge and 40 to 120 from the top.
        buttonRect.SetAnchoredPosition({-40.0f, -40.0f});
        button.AddComponent<engine::Image>().SetColor(engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
        AddLabel(button.transform(), "Text", {0.0f, 0.0f}, {1.0f, 1.0f}, 28);
    }
    // Take adds the Button and the countdown to a video's close button, so built views and scene
    // views are wired the same way.
    SimulatedAdView view = Take(root);
    view.Hide();
    return view;
}

void SimulatedAdView::Show(std::string_view adName) {
    engine::GameObject* root = m_Root.Get();
    if (!root) return;
    if (engine::Text* text = m_Text.Get()) text->SetText(std::string(adName));
    // The last sibling is drawn over the others, so the newest ad lies on top of the views under
    // the same parent.
    root->transform().SetAsLastSibling();
    root->SetActive(true);
}

void SimulatedAdView::ShowVideo(std::string_view adName, float seconds, std::function<void()> onClose) {
    Show(adName);
    engine::GameObject* button = m_CloseButton.Get();
    SimulatedAdCountdown* countdown = button ? button->GetComponent<SimulatedAdCountdown>() : nullptr;
    // Without a close button nothing would ever run onClose, so a caller that depends on it must
    // check HasCloseButton first.
    if (!countdown) return;
    // The callback keeps its own copy of the handle, so it does not depend on this object's
    // lifetime. Hiding comes before onClose so that onClose may show the next ad in the same view
    // without it being hidden again.
    countdown->Begin(seconds, [view = *this, onClose = std::move(onClose)]() mutable {
        view.Hide();
        onClose();
    });
}

void SimulatedAdView::Hide() {
    engine::GameObject* root = m_Root.Get();
    if (!root) return;
    // Cancelling drops the waiting callback, so a view hidden from outside does not report its ad
    // as finished.
    if (engine::GameObject* button = m_CloseButton.Get()) {
        if (SimulatedAdCountdown* countdown = button->GetComponent<SimulatedAdCountdown>()) countdown->Cancel();
    }
    root->SetActive(false);
}

}  // namespace qk
