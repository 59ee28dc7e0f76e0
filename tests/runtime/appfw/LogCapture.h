// The shared log recorder under the name the application-framework tests use.
#pragma once

#include "tests/support/LogRecorder.h"

namespace appfw::testing {

using LogCapture = support::LogRecorder;

}  // namespace appfw::testing
