// Shared test helpers for the scene tests: a frame-loop fixture on fixed 1/60 s steps and a
// component that writes its life-cycle calls into a call log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/time/Time.h"
#include "tests/support/LogRecorder.h"

namespace engine::test {

// "Name.Call" entries in call order.
using CallLog = std::vector<std::string>;

// Logs every life-cycle call it receives, prefixed with its label.
class LoggingComponent : public Behaviour<LoggingComponent> {
public:
    LoggingComponent(CallLog& log, std::string label) : m_Log(&log), m_Label(std::move(label)) {}

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Write("Quit"); }

private:
    void Write(const char* call) { m_Log->push_back(m_Label + "." + call); }
    CallLog* m_Log;
    std::string m_Label;
};

using ErrorCapture = support::LogRecorder;

class SceneTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        Time::Reset();
        Time::SetFixedStep(kStep);
    }
    void TearDown() override { Time::Reset(); }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) loop.Step(kStep);
    }

    CallLog log;  // before the loop: the scene's teardown still writes to it
    FrameLoop loop;
    Scene& scene = loop.ActiveScene();
};

}  // namespace engine::test
