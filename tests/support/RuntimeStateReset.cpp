// Linked into the runtime's test binary: every test starts from the runtime's fresh process-wide
// settings, whatever ran before it in the process.
#include <gtest/gtest.h>

#include "runtime/engine/core/ProcessState.h"

namespace {

class RuntimeStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::ResetProcessState(); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RuntimeStateReset);
    return true;
}();

}  // namespace
