// Shared helpers for the widget tests: an overlay canvas with a graphic raycaster on an 800 x 600
// screen, an event system fed by scripted input, and helpers to place images on the canvas.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/engine/input/Input.h"
#include "runtime/engine/input/ScriptedInput.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/events/EventSystem.h"
#include "runtime/engine/ui/events/GraphicRaycaster.h"
#include "tests/runtime/engine/ui/UITestSupport.h"

namespace engine::test {

class WidgetTest : public UITest {
protected:
    WidgetTest() {
        loop.Stage(FrameStage::Input).Subscribe([this] { input.BeginFrame(); });
        auto owned = std::make_unique<ScriptedInput>();
        script = owned.get();
        input.SetScript(std::move(owned));
        system = &scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        system->SetInput(&input);
        canvas = &CreateCanvas();
        canvas->gameObject().AddComponent<GraphicRaycaster>();
    }

    // The screen point of the canvas's centre: offsets from the centres of parents add up to it.
    static constexpr Vector2 kCenter{400, 300};

    // An image of `size` whose centre is `offset` from its parent's centre.
    Image& CreateImage(const std::string& name, Transform& parent, Vector2 offset, Vector2 size) {
        RectTransform& rect = CreateUI(name, parent, size);
        rect.SetAnchoredPosition(offset);
        return rect.gameObject().AddComponent<Image>();
    }
    Transform& Root() { return canvas->transform(); }

    // Plays the script to its end and one frame more. Frame 0's UI pass fits the canvas to the
    // screen, so scripts start at frame 1.
    void RunScript() {
        while (script->PendingCount() > 0) Frame();
        Frame();
    }
    void Click(int frame, Vector2 at, int pointer = -1) {
        script->Press(frame, pointer, at);
        script->Release(frame + 1, pointer, at);
    }

    Input input;  // read by the event system while frames run
    ScriptedInput* script = nullptr;
    EventSystem* system = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace engine::test
