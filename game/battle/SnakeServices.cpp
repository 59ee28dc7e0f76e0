// The slots' one instance, emptied by the process-state reset as a fresh process has them.
#include "game/battle/SnakeServices.h"

#include "framework/core/ProcessStateResets.h"

namespace qk::main {
namespace {

const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "SnakeServices", &SnakeServices::Reset);

}  // namespace

SnakeServices& SnakeServices::Instance() {
    static SnakeServices services;
    return services;
}

}  // namespace qk::main
