// The slots' one instance, emptied by the process-state reset as a fresh process has them.
#include "game/sdk/SdkServices.h"

#include "framework/core/ProcessStateResets.h"

namespace qk::main {
namespace {

const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "SdkServices", &SdkServices::Reset);

}  // namespace

SdkServices& SdkServices::Instance() {
    static SdkServices services;
    return services;
}

}  // namespace qk::main
