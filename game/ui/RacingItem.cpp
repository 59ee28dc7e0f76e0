// The layout fields of RacingItem.
#include "game/ui/RacingItem.h"

#include "runtime/engine/assets/templates/TemplateFields.h"

namespace qk::main {

void RacingItem::Select(int) {}

void RacingItem::ReadFields(engine::TemplateFields& fields) {
    fields.Read("mIndex", mIndex);
    ReferenceFields.Read(*this, fields);
}

}  // namespace qk::main
