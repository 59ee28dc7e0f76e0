// The show payload of a pickup's decoration: the spinning ring of a dropped pickup (7101) or the glow of
// a skill buff (7102), and the pickup it hangs on.
#pragma once

#include "framework/core/EntityData.h"

namespace qk::main {

// Taken from the framework's reference pool by Create; owned by the effect from show to hide.
class PropEffectData : public qk::EntityData {
public:
    static constexpr int DropRingTypeId = 7101;
    static constexpr int BuffGlowTypeId = 7102;

    // A new serial id of that type on pickup `parentID` (the payload's parent entity id).
    static PropEffectData* Create(int parentID, int typeId);
};

}  // namespace qk::main
