// What the map tests stand on: the pickup world (real entity component over the shipped templates and
// rows) with the food-circle component registered, the tile template read ahead, the tutorial done
// and a battle running, and helpers that read the tiles and buffs as they stand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/core/AssetUtility.h"
#include "game/battle/BuffContainerEntity.h"
#include "game/battle/GameService.h"
#include "game/battle/MapEntity.h"
#include "game/battle/MapService.h"
#include "game/progression/PlayerService.h"
#include "runtime/appfw/entity/EntityGroup.h"
#include "tests/game/battle/PropsTestWorld.h"

namespace qk::main::testing {

class MapWorld : public ::testing::Test, protected PropsTestWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(Problems().empty()) << Problems().front();
        m_Registry.Register<BuffContainerEntity>("BuffContainerEntity");
        PreloadTemplates();
        ASSERT_NE(m_Assets.LoadNow<engine::ObjectTemplate>(AssetUtility::GetEntityAsset("Map/MapTile", false)), nullptr);
        PlayerService::Instance().userData.isNoviceGuide = true;
        GameService::Instance().IsInGame = true;
        MapService::Instance().ShowMapSize = {5, 3};
    }
    // Tiles and pickups go while the records and subscriptions they talk to still stand.
    void TearDown() override {
        m_Entities.Shutdown();
        MapService::Instance().Clear();
    }

    // The shown tiles of the "Map" group, by ascending entity id.
    std::vector<MapEntity*> Tiles() const {
        std::vector<MapEntity*> tiles;
        for (appfw::EntityLogic* logic : m_Entities.GetEntityGroup("Map")->GetAllEntities())
            tiles.push_back(static_cast<MapEntity*>(logic));
        std::sort(tiles.begin(), tiles.end(), [](auto* a, auto* b) { return a->EntityId() < b->EntityId(); });
        return tiles;
    }
    static engine::Vector2 PositionOf(const engine::Component& component) {
        const engine::Vector3 at = component.transform().Position();
        return {at.x, at.y};
    }
    // Puts the main camera over `pos` (the map service's window test reads it).
    void MoveCamera(engine::Vector2 pos) {
        engine::Camera::Main()->transform().SetPosition(engine::Vector3(pos.x, pos.y, -10.0f));
    }
};

}  // namespace qk::main::testing
