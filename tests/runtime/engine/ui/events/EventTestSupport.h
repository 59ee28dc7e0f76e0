// Shared helpers for the event system tests: a raycaster over plain screen boxes, components that
// log the pointer events they get, and a fixture with a frame loop fed by scripted input.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/input/ScriptedInput.h"
#include "runtime/engine/math/Rect.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/events/BaseRaycaster.h"
#include "runtime/engine/ui/events/EventHandlers.h"
#include "runtime/engine/ui/events/EventSystem.h"

namespace engine::test {

// Hits every box containing the pointer; a box's order is its sorting order (higher on top).
class BoxRaycaster : public Behaviour<BoxRaycaster, BaseRaycaster> {
public:
    void Add(GameObject& object, Rect box, int sortingOrder = 0) { m_Boxes.push_back({&object, box, sortingOrder}); }

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override {
        int index = 0;
        for (const Box& box : m_Boxes) {
            GameObject* object = box.object.Get();
            if (!object || !object->ActiveInHierarchy() || !box.rect.Contains(eventData.Position)) continue;
            RaycastResult hit;
            hit.HitObject = object;
            hit.Module = this;
            hit.SortingOrder = box.sortingOrder;
            hit.Index = index++;
            hit.ScreenPosition = eventData.Position;
            results.push_back(hit);
        }
    }

private:
    struct Box {
        Ref<GameObject> object;
        Rect rect;
        int sortingOrder;
    };
    std::vector<Box> m_Boxes;
};

using EventLog = std::vector<std::string>;

// Writes "<label>.<Event>#<pointer id>" for each event it gets.
class EventRecorder {
public:
    EventRecorder(EventLog& log, std::string label) : m_Log(&log), m_Label(std::move(label)) {}

protected:
    void Write(const char* event, const PointerEventData& data) const {
        m_Log->push_back(m_Label + "." + event + "#" + std::to_string(data.PointerId));
    }

private:
    EventLog* m_Log;
    std::string m_Label;
};

// A button-like target: enter, exit, down, up and click.
class PressRecorder : public Behaviour<PressRecorder>,
                      public EventRecorder,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    using EventRecorder::EventRecorder;
    void OnPointerEnter(PointerEventData& data) override { Write("Enter", data); }
    void OnPointerExit(PointerEventData& data) override { Write("Exit", data); }
    void OnPointerDown(PointerEventData& data) override { Write("Down", data); }
    void OnPointerUp(PointerEventData& data) override { Write("Up", data); }
    void OnPointerClick(PointerEventData& data) override { Write("Click", data); }
};

// A drag area (a joystick pad, a scroll view): down, up and the drag events.
class DragRecorder : public Behaviour<DragRecorder>,
                     public EventRecorder,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using EventRecorder::EventRecorder;
    void OnPointerDown(PointerEventData& data) override { Write("Down", data); }
    void OnPointerUp(PointerEventData& data) override { Write("Up", data); }
    void OnInitializePotentialDrag(PointerEventData& data) override { Write("InitDrag", data); }
    void OnBeginDrag(PointerEventData& data) override { Write("BeginDrag", data); }
    void OnDrag(PointerEventData& data) override { Write("Drag", data); }
    void OnEndDrag(PointerEventData& data) override { Write("EndDrag", data); }
};

class EventSystemTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    EventSystemTest() {
        Time::Reset();
        Time::SetFixedStep(kStep);
        loop.Stage(FrameStage::Input).Subscribe([this] { input.BeginFrame(); });
        auto owned = std::make_unique<ScriptedInput>();
        script = owned.get();
        input.SetScript(std::move(owned));
        system = &scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        system->SetInput(&input);
        raycaster = &scene.CreateGameObject("Raycaster").AddComponent<BoxRaycaster>();
    }
    ~EventSystemTest() override { Time::Reset(); }

    // Runs frames until every scripted event was delivered, and one more.
    void RunScript() {
        while (script->PendingCount() > 0) loop.Step(kStep);
        loop.Step(kStep);
    }

    // A target object with a box on screen.
    template <class Recorder>
    Recorder& Target(const std::string& name, Rect box, int sortingOrder = 0, Transform* parent = nullptr) {
        GameObject& object = scene.CreateGameObject(name, parent);
        raycaster->Add(object, box, sortingOrder);
        return object.AddComponent<Recorder>(log, name);
    }

    EventLog log;  // before the loop: teardown may still write to it
    Input input;
    FrameLoop loop;
    Scene& scene = loop.ActiveScene();
    ScriptedInput* script = nullptr;
    EventSystem* system = nullptr;
    BoxRaycaster* raycaster = nullptr;
};

}  // namespace engine::test
