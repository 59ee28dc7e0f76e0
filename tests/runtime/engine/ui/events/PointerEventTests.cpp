// Pointer routing through the event system: the topmost hit takes the press, clicks need press and
// release on one object, drags begin past the threshold, pointers are independent, events bubble.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/engine/scene/Scene.h"
#include "tests/runtime/engine/ui/events/EventTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

struct PressScenario {
    const char* name;
    std::function<void(ScriptedInput&)> script;
    EventLog expected;
};
std::ostream& operator<<(std::ostream& out, const PressScenario& s) { return out << s.name; }

// Three buttons: Back (0,0)-(200,200), Front (50,50)-(150,150) drawn over Back, Side (400,0)-(500,100).
class PressRules : public EventSystemTest, public ::testing::WithParamInterface<PressScenario> {};

TEST_P(PressRules, GiveTheseEvents) {
    Target<PressRecorder>("Front", {50, 50, 100, 100}, 1);  // listed first, so only its order puts it on top
    Target<PressRecorder>("Back", {0, 0, 200, 200}, 0);
    Target<PressRecorder>("Side", {400, 0, 100, 100}, 0);
    GetParam().script(*script);
    RunScript();
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    EventSystem, PressRules,
    ::testing::Values(
        PressScenario{"mouse click on the overlap goes to the front button only",
                      [](ScriptedInput& s) {
                          s.Press(0, -1, {100, 100});
                          s.Release(1, -1, {100, 100});
                      },
                      {"Front.Enter#-1", "Front.Down#-1", "Front.Up#-1", "Front.Click#-1"}},
        PressScenario{"a tap within one frame clicks, then the touch leaves",
                      [](ScriptedInput& s) {
                          s.Press(0, 0, {100, 100});
                          s.Release(0, 0, {100, 100});
                      },
                      {"Front.Enter#0", "Front.Down#0", "Front.Up#0", "Front.Click#0", "Front.Exit#0"}},
        PressScenario{"press on one button and release on another: up, no click",
                      [](ScriptedInput& s) {
                          s.Press(0, -1, {450, 50});
                          s.Move(1, -1, {100, 100});
                          s.Release(2, -1, {100, 100});
                      },
                      {"Side.Enter#-1", "Side.Down#-1", "Side.Exit#-1", "Front.Enter#-1", "Side.Up#-1"}},
        PressScenario{"wandering off and back before the release still clicks",
                      [](ScriptedInput& s) {
                          s.Press(0, 0, {450, 50});
                          s.Move(1, 0, {100, 100});
                          s.Move(2, 0, {460, 50});
                          s.Release(3, 0, {460, 50});
                      },
                      {"Side.Enter#0", "Side.Down#0", "Side.Exit#0", "Front.Enter#0", "Front.Exit#0",
                       "Side.Enter#0", "Side.Up#0", "Side.Click#0", "Side.Exit#0"}},
        PressScenario{"a canceled touch gets up but no click",
                      [](ScriptedInput& s) {
                          s.Press(0, 0, {450, 50});
                          s.At(1, InputEvent::Touch(InputEventType::TouchCancel, 0, {450, 50}));
                      },
                      {"Side.Enter#0", "Side.Down#0", "Side.Up#0", "Side.Exit#0"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct ThresholdCase {
    std::vector<float> moves;  // x positions after the press at x 100, one per frame
    bool drags;
};

// The pad is the whole drag area; drags start at 10 pixels from the press position, not per frame.
TEST_F(EventSystemTest, DragBeginsOnlyPastTheThreshold) {
    const ThresholdCase cases[] = {
        {{109}, false},
        {{110}, true},
        {{106, 112}, true},  // 6 then 12 from the press: begins on the second move
        {{106, 103, 108}, false},
    };
    Target<DragRecorder>("Pad", {0, 0, 400, 400});
    int frame = 0;
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.moves));
        log.clear();
        script->Press(frame++, 0, {100, 100});
        for (float x : c.moves) script->Move(frame++, 0, {x, 100});
        script->Release(frame++, 0, {c.moves.back(), 100});
        RunScript();
        ++frame;
        EventLog expected = {"Pad.Down#0", "Pad.InitDrag#0"};
        if (c.drags) {
            expected.push_back("Pad.BeginDrag#0");
            expected.push_back("Pad.Drag#0");
        }
        expected.push_back("Pad.Up#0");
        if (c.drags) expected.push_back("Pad.EndDrag#0");
        EXPECT_EQ(log, expected);
    }
}

// A list cell's button inside a scroll area: once the area's drag starts, the button's press ends
// without a click and the drag goes on to the area.
TEST_F(EventSystemTest, DragTakesThePressFromAButtonInsideTheDragArea) {
    DragRecorder& area = Target<DragRecorder>("Area", {0, 0, 400, 400});
    Target<PressRecorder>("Cell", {0, 0, 100, 100}, 1, &area.transform());
    script->Press(0, -1, {50, 50});
    script->Move(1, -1, {50, 80});
    script->Release(2, -1, {50, 80});
    RunScript();
    EXPECT_THAT(log, ElementsAre("Cell.Enter#-1", "Cell.Down#-1", "Area.InitDrag#-1", "Area.BeginDrag#-1",
                                 "Cell.Up#-1", "Area.Drag#-1", "Area.EndDrag#-1"));
}

// The battle's touch layer: one finger steers on the pad while another taps a button.
TEST_F(EventSystemTest, TwoPointersEachGetTheirOwnEvents) {
    Target<DragRecorder>("Pad", {0, 0, 400, 400});
    Target<PressRecorder>("Boost", {800, 0, 100, 100});
    script->Press(0, 0, {100, 100});
    script->Move(1, 0, {120, 100});
    script->Press(2, 1, {850, 50});
    script->Move(3, 0, {150, 100});
    script->Release(3, 1, {850, 50});
    script->Move(4, 0, {160, 100});
    script->Release(5, 0, {160, 100});
    RunScript();
    EXPECT_THAT(log, ElementsAre("Pad.Down#0", "Pad.InitDrag#0", "Pad.BeginDrag#0", "Pad.Drag#0",
                                 "Boost.Enter#1", "Boost.Down#1",                     // frame 2
                                 "Pad.Drag#0", "Boost.Up#1", "Boost.Click#1", "Boost.Exit#1",  // frame 3
                                 "Pad.Drag#0", "Pad.Up#0", "Pad.EndDrag#0"));
    const PointerEventData* steering = system->GetPointerEventData(0);
    EXPECT_EQ(steering, nullptr) << "an ended touch is forgotten";
}

// Press events go to the first handler up from the hit object; enter and exit go to every object of
// the chain, and moving between siblings leaves the shared parent hovered.
TEST_F(EventSystemTest, EventsBubbleToTheFirstHandlerAbove) {
    PressRecorder& panel = Target<PressRecorder>("Panel", {0, 0, 300, 300}, 0);
    GameObject& label = scene.CreateGameObject("Label", &panel.transform());  // no handler of its own
    raycaster->Add(label, {0, 0, 100, 100}, 1);
    Target<PressRecorder>("Icon", {200, 0, 100, 100}, 1, &panel.transform());
    script->Press(0, -1, {50, 50});
    script->Release(1, -1, {50, 50});
    script->Move(2, -1, {250, 50});
    script->Press(3, -1, {250, 50});
    script->Release(4, -1, {250, 50});
    RunScript();
    EXPECT_THAT(log, ElementsAre("Panel.Enter#-1", "Panel.Down#-1", "Panel.Up#-1", "Panel.Click#-1",
                                 "Icon.Enter#-1", "Icon.Down#-1", "Icon.Up#-1", "Icon.Click#-1"));
    EXPECT_TRUE(system->IsPointerOverGameObject());
}

TEST(RaycastOrder, TopmostFirst) {
    struct Case {
        const char* name;
        RaycastResult top, under;
    };
    auto hit = [](int layer, int order, int depth, float distance, int index) {
        RaycastResult r;
        r.SortingLayer = layer;
        r.SortingOrder = order;
        r.Depth = depth;
        r.Distance = distance;
        r.Index = index;
        return r;
    };
    const Case cases[] = {
        {"sorting layer first", hit(1, 0, 0, 9, 9), hit(0, 5, 5, 0, 0)},
        {"then sorting order", hit(0, 2, 0, 9, 9), hit(0, 1, 5, 0, 0)},
        {"then depth", hit(0, 0, 3, 9, 9), hit(0, 0, 2, 0, 0)},
        {"then the nearer", hit(0, 0, 0, 1, 9), hit(0, 0, 0, 2, 0)},
        {"then the raycaster's own order", hit(0, 0, 0, 0, 0), hit(0, 0, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RaycastComesFirst(c.top, c.under));
        EXPECT_FALSE(RaycastComesFirst(c.under, c.top));
    }
}

}  // namespace
}  // namespace engine::test
