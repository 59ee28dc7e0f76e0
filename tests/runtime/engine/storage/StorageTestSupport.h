// Helpers of the storage tests, under the names they use: the shared temporary folder and log
// recorder.
#pragma once

#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {

using TemporaryFolder = support::TempFolder;
using ErrorCapture = support::LogRecorder;

}  // namespace engine::testing
