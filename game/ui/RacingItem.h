// RacingItem: a layout component that some layout assets carry, with its index and body nodes as the
// layout sets them; it has no behaviour.
#pragma once

#include <vector>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class TemplateFields;
}

namespace qk::main {

// Main thread only. Set by the layout, never by code.
class RacingItem : public engine::Behaviour<RacingItem> {
public:
    int mIndex = 0;
    std::vector<engine::Ref<engine::Transform>> mBodyList;  // empty where a path names nothing

    // Has no effect.
    void Select(int index);

    // "mIndex" and "mBodyList" (paths of nodes of the layout).
    void ReadFields(engine::TemplateFields& fields);

    // A copy's body list points at the copy's nodes.
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"mBodyList", &RacingItem::mBodyList}};
};

}  // namespace qk::main
