// The menu screens' form logics under the names their templates give them.
#pragma once

#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace qk::main {

void RegisterMenuComponents(engine::ComponentRegistry& registry);
// The shop, the gift packs, the daily sign-in and the rating prompt (part of RegisterMenuComponents).
void RegisterShopAndGiftForms(engine::ComponentRegistry& registry);

}  // namespace qk::main
