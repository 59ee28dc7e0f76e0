// The process-wide serial-id counter of new entities.
#include "framework/core/EntityExtensionBase.h"

namespace qk {

int EntityExtensionBase::GenerateSerialId(const appfw::EntityComponent*) { return --s_SerialId; }

}  // namespace qk
