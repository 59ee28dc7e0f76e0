// Linked into the test binaries above the runtime: every test starts from a fresh process's state
// (GameEntryBase::ResetProcessState), whatever ran before it in the process.
#include <gtest/gtest.h>

#include "framework/core/GameEntryBase.h"

namespace {

// Before the fixture is made; fixtures that fill the registry reset again in TearDown, while their
// components are still alive.
class ProcessStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { qk::GameEntryBase::ResetProcessState(); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return true;
}();

}  // namespace
