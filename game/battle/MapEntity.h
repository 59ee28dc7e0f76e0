// One map tile of the battle arena, shown around the player's snake and moved as it travels: draws the
// map's ground picture and lays out the food circles of its children afresh at every show and move.
#pragma once

#include <vector>

#include "framework/core/Entity.h"
#include "game/battle/FoodCircleLayout.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace qk::main {

class BuffContainerEntity;
class MapEntityData;

// Main thread only. The circles are components on child objects of the tile and live with it.
class MapEntity : public engine::Behaviour<MapEntity, qk::Entity> {
public:
    int MapId = 0;  // the tile's slot in the player's window
    MapEntityData* MapData() const;
    bool IsVisible() const { return m_IsVisible; }

    // Moves to `pos` (and re-lays its circles and map buffs) when it stands more than 10 units away.
    void RefreshPos(engine::Vector2 pos);
    // Shows the map buffs of its tile and lays out a new set of food circles.
    void RefreshData();
    // Closes all its circles (the window shrank).
    void CloseCircle();

    // The circles of the current layout (x, y, radius), first `CircleCount()` valid.
    const FoodCircles& Circles() const { return mBuffCircleDataList; }
    int CircleCount() const { return m_CircleCount; }
    const std::vector<engine::Ref<BuffContainerEntity>>& Containers() const { return mBuffContainerEntityList; }

    // A reserved tile finds its sprite and circles while the battle loads, so its first show in play
    // allocates nothing.
    void OnReserve() override;
    void OnInit(EntityUserData userData) override;
    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;

private:
    engine::Vector2 Position2D() const;
    void FindParts();  // once: the sprite and the circles of the tile's object

    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    std::vector<engine::Ref<BuffContainerEntity>> mBuffContainerEntityList;
    FoodCircles mBuffCircleDataList{};
    int m_CircleCount = 0;
    bool m_PartsFound = false;
    bool m_IsVisible = false;
};

}  // namespace qk::main
