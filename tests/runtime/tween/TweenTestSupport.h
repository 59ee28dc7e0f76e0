// Shared fixture for the tween tests: a manager, a float the tweens drive (with a count of setter
// calls), a log of callback names, and ticks in exact binary steps so that times compare exactly.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/tween/TweenManager.h"

namespace tween::test {

class TweenFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f;

    // A linear float tween from `value` (read when it starts) to `end`.
    Tween FloatTween(float end, float duration) {
        return manager
            .To<float>([this] { return value; },
                       [this](float v) {
                           value = v;
                           ++setterCalls;
                       },
                       end, duration)
            .SetEase(Ease::Linear);
    }
    // Advances both clocks by `seconds` in kStep ticks.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) manager.Tick(kStep, kStep);
    }
    TweenCallback Note(std::string name) {
        return [this, name = std::move(name)] { log.push_back(name); };
    }

    TweenManager manager;
    float value = 0.0f;
    int setterCalls = 0;
    std::vector<std::string> log;
};

}  // namespace tween::test
