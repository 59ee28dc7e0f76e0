// The show payload of a pickup (food, a power-up buff or a dropped coin): what it is, who dropped it and
// whom to tell when it is gone.
#pragma once

#include <functional>

#include "game/data/entities/SnakeEntityData.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// Where a pickup came from.
enum class FoodBirthType : int {
    FromMap = 0,     // a food circle or the map service
    FromPlayer = 1,  // dropped by a dying snake; lives for a limited time
};

// What eating a pickup gives.
enum class BuffType : int {
    Food = 0,
    Coin = 1,  // never created; the food finder still answers one with a coin gain
    Skill = 2,
};

// Taken from the framework's reference pool by Create and owned by the pickup from show to hide; the
// mScale of the base is the pickup's scale. Main thread only.
class PropsData : public SnakeEntityData {
public:
    // The creator's notice that the pickup is gone: (entity id, removeData). removeData is true when it
    // was eaten (gone for good), false when it was hidden uneaten.
    using UnbindCallback = std::function<void(int entityId, bool removeData)>;

    // The entity type of every pickup.
    static constexpr int PickupTypeId = 7100;

    UnbindCallback OnUnbind;  // called at most once, then dropped
    int BuffID = 0;  // food row id for food, power-up row id for skill pickups
    FoodBirthType BirthType = FoodBirthType::FromMap;
    int ScoreFactor = 1;  // multiplier handed to the eater with a food
    main::BuffType BuffType = main::BuffType::Food;
    bool SkipScale = false;  // appear at full size at once

    // A pickup of type 7100 with a new serial id at `pos` (z as given; the manager draws it).
    static PropsData* Create(int buffId, FoodBirthType birthType, main::BuffType buffType, engine::Vector3 pos,
                             UnbindCallback onUnbind, float scale, int scoreFactor, bool skipScale);

    // Calls OnUnbind(entity id, removeData) when it is set, then drops it, so that a creator hears of
    // its pickup once.
    void Unbind(bool removeData);

    // The entity-data reset plus the fields above back to their defaults (OnUnbind dropped).
    void Clear() override;
};

}  // namespace qk::main
