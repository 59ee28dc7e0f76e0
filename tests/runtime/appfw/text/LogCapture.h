// Test fixture base over the shared log recorder, for the text tests that check that bad input is
// logged.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace appfw {

class LogCaptureTest : public testing::Test {
protected:
    int Errors() const { return m_Log.Count(engine::LogType::Error); }

    support::LogRecorder m_Log;
};

}  // namespace appfw
