// Test fixture base that counts engine error lines while a test runs and keeps the console quiet,
// for tests that check that bad input is logged.
#pragma once

#include <gtest/gtest.h>

#include "runtime/engine/core/Log.h"

namespace appfw {

class LogCaptureTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogType::Exception);
        m_token = engine::Log::Subscribe([this](std::string_view, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Error) ++errors;
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(m_token);
        engine::Log::SetConsoleLevel(engine::LogType::Log);
    }

    int errors = 0;

private:
    int m_token = 0;
};

}  // namespace appfw
