// The process-wide serial-id counter of new entities: one counter for the whole run, so that no two
// entities ever share an id.
#include "framework/core/EntityExtensionBase.h"

#include "framework/core/ProcessStateResets.h"

namespace qk {

int EntityExtensionBase::GenerateSerialId(const appfw::EntityComponent*) { return --s_SerialId; }

const bool EntityExtensionBase::s_ResetAdded =
    ProcessStateResets::Add(ResetLayer::Framework, "EntityExtensionBase", [] { s_SerialId = 0; });

}  // namespace qk
