// Shared helpers for the pager and card view tests: the widget fixture (an 800 x 600 overlay canvas,
// an event system on scripted input, a fixed 1/60 s step) with a tween manager on the frame loop, and
// a finger that presses, moves by steps of one frame each and lifts.
#pragma once

#include <initializer_list>

#include "runtime/tween/TweenManager.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"

namespace qk::test {

class PagerTest : public engine::test::WidgetTest {
protected:
    PagerTest() {
        tweens.AttachTo(loop);
        Frame();  // fits the canvas to the screen
    }

    void Press(engine::Vector2 at = kCenter) {
        m_Finger = at;
        script->Press(input.FrameIndex() + 1, 0, m_Finger);
        Frame();
    }
    // One frame per step, each moving the finger by that many pixels along x.
    void MoveBy(std::initializer_list<float> steps) {
        for (const float step : steps) {
            m_Finger.x += step;
            script->Move(input.FrameIndex() + 1, 0, m_Finger);
            Frame();
        }
    }
    void Lift() {
        script->Release(input.FrameIndex() + 1, 0, m_Finger);
        Frame();
    }
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) Frame();
    }

    tween::TweenManager tweens;

private:
    engine::Vector2 m_Finger = kCenter;
};

}  // namespace qk::test
