// A map tile's show, hide, move and food-circle layout.
#include "game/battle/MapEntity.h"

#include "framework/ui/UIUtils.h"
#include "game/battle/BuffContainerEntity.h"
#include "game/battle/MapService.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/progression/PlayerService.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk::main {
namespace {

constexpr float kMoveThresholdSquared = 100.0f;  // a tile within 10 units of its new place stays put

}  // namespace

// Null when the entity has no data or data of another type, so callers must check it.
MapEntityData* MapEntity::MapData() const { return dynamic_cast<MapEntityData*>(GetEntityData()); }

engine::Vector2 MapEntity::Position2D() const {
    const engine::Vector3 at = transform().Position();
    return {at.x, at.y};
}

// Called from both OnReserve and OnInit; the flag lets whichever comes first do the search. The
// order in which the containers are found decides which circle of a layout each one gets.
void MapEntity::FindParts() {
    if (m_PartsFound) return;
    m_PartsFound = true;
    m_SpriteRenderer = GetComponentInChildren<engine::SpriteRenderer>(true);
    std::vector<BuffContainerEntity*> containers;
    gameObject().GetComponentsInChildren(true, containers);
    mBuffContainerEntityList.reserve(containers.size());
    for (BuffContainerEntity* container : containers) {
        mBuffContainerEntityList.emplace_back(*container);
        container->ReserveFoods();
    }
}

void MapEntity::OnReserve() { FindParts(); }

void MapEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    FindParts();
}

void MapEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    const MapEntityData* data = MapData();
    // Without map data the tile falls back to slot 0.
    MapId = data ? data->mOwnId : 0;
    m_IsVisible = true;
    if (engine::SpriteRenderer* renderer = m_SpriteRenderer.Get()) {
        // The ground pictures are sprites of the map atlas, named "<atlas>/<sprite>" by the map table.
        UIUtils::ReplaceSpriteRendererInAtlas(renderer, PlayerService::Instance().GetMapName(), false);
        renderer->SetEnabled(true);
    }
    RefreshData();
}

void MapEntity::OnHide(bool isShutdown, EntityUserData userData) {
    m_IsVisible = false;
    for (const engine::Ref<BuffContainerEntity>& container : mBuffContainerEntityList)
        if (BuffContainerEntity* circle = container.Get()) circle->OnHide();
    // Buffs are looked up by position, so this needs the tile to be still standing where they were
    // shown.
    MapService::Instance().HideMapBuff(Position2D());
    Entity::OnHide(isShutdown, userData);
}

void MapEntity::RefreshPos(engine::Vector2 pos) {
    // Compares squares: a move of (6, 8) gives exactly 100 and leaves the tile and its food alone.
    if ((Position2D() - pos).SqrMagnitude() <= kMoveThresholdSquared) return;
    // Must come before the move. Afterwards Position2D would name the new tile, and the pickups of
    // the old one would stay on show.
    MapService::Instance().HideMapBuff(Position2D());
    transform().SetPosition(engine::Vector3(pos.x, pos.y, 0.0f));
    RefreshData();
}

void MapEntity::RefreshData() {
    MapService::Instance().ShowMapBuff(Position2D());
    // Fills the shared circle array and returns how many entries count. With 3 circles and 5
    // containers, the first three containers get data and the last two are closed, so no food of
    // the previous layout remains.
    m_CircleCount = LayoutFoodCircles(Position2D(), PlayerService::Instance().GetNoviceGuide(), mBuffCircleDataList);
    for (std::size_t i = 0; i < mBuffContainerEntityList.size(); ++i) {
        BuffContainerEntity* circle = mBuffContainerEntityList[i].Get();
        if (!circle) continue;
        if (static_cast<int>(i) < m_CircleCount) {
            circle->RefreshData(mBuffCircleDataList[i]);
        } else {
            circle->CloseAllBuff();
        }
    }
}

// Leaves the layout data and m_CircleCount unchanged. The next RefreshData fills the containers
// again.
void MapEntity::CloseCircle() {
    for (const engine::Ref<BuffContainerEntity>& container : mBuffContainerEntityList)
        if (BuffContainerEntity* circle = container.Get()) circle->CloseAllBuff();
}

}  // namespace qk::main
