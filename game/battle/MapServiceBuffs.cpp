// The skill buffs of the map service: the grid of records by tile, the far list of records without a
// pickup, their pickups while their tile is in the window, relocation and the battle's clean-up.
#include <algorithm>
#include <cmath>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ListPool.h"
#include "framework/core/QKNotification.h"
#include "game/battle/GameService.h"
#include "game/battle/MapService.h"
#include "game/battle/PropsMgr.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKPropInfo.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {
namespace {

// A tile's list starts with room for more buffs than a tile holds but rarely (about one in eight has one).
constexpr std::size_t TileBuffRoom = 4;

void RemoveFrom(std::vector<GameBuffData*>& list, const GameBuffData* data) {
    if (const auto it = std::find(list.begin(), list.end(), data); it != list.end()) list.erase(it);
}

}  // namespace

void MapService::InitGame() {
    if (!PlayerService::Instance().GetNoviceGuide()) return;
    const int count = BattleBuffCount();
    // Every tile list ever made holds a buff when made, so the pool never holds more lists than buffs.
    ListPool::Reserve<GameBuffData*>(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) SpawnBuff(RandomBuffPos(), RandomBuffId(), false);
    QKNotification::Push(this, RefreshBuffNotificationId, "RefreshBuff");
}

int MapService::BattleBuffCount() const {
    const BattleTuning& tuning = BattleTuning::Instance();
    const int inner = std::max(0, tuning.MapHorizontalCount - 2) * std::max(0, tuning.MapVerticalCount - 2);
    return static_cast<int>(std::ceil(BuffDensity * static_cast<float>(inner)));
}

engine::Vector2 MapService::RandomBuffPos() {
    const BattleTuning& tuning = BattleTuning::Instance();
    return {engine::Random::Range(tuning.MapXScale, tuning.MapXScale * static_cast<float>(tuning.MapHorizontalCount - 1)),
            engine::Random::Range(tuning.MapYScale, tuning.MapYScale * static_cast<float>(tuning.MapVerticalCount - 1))};
}

int MapService::RandomBuffId() {
    if (m_PropInfoArray.empty()) {
        for (const QKPropInfo* row : GameTables::Rows<QKPropInfo>()) m_PropInfoArray.push_back(row->Id());
    }
    const int rows = static_cast<int>(m_PropInfoArray.size());
    if (rows == 0) return 0;
    // With a single row there is no row but the excluded last one; it is used rather than none.
    int index = engine::Random::Range(0, rows - 1);
    if (GameService::Instance().CurrentMode() == GameMode::Survival) {
        index = engine::Random::Range(0, rows - 1);
        if (index == 1) index = rows - 2;
    }
    return m_PropInfoArray[static_cast<std::size_t>(std::clamp(index, 0, rows - 1))];
}

GameBuffData* MapService::SpawnBuff(engine::Vector2 position, int buffId, bool pushNotify) {
    GameBuffData* data = GameBuffData::Create(position, buffId, ++m_NextSerial);
    auto [tile, added] = BuffMap.try_emplace(GetMapIndex(position));
    if (added) {
        tile->second = ListPool::Spawn<GameBuffData*>();
        tile->second.reserve(TileBuffRoom);  // a pooled list keeps its room: a relocated buff finds it there
    }
    tile->second.push_back(data);
    ++BuffCount;
    FarBuff.push_back(data);
    if (pushNotify) QKNotification::Push(this, RefreshBuffNotificationId, "AddBuff", data);
    return data;
}

void MapService::DespawnBuff(GameBuffData* data, bool pushNotify) {
    if (!data) return;
    if (const auto tile = BuffMap.find(GetMapIndex(data->Position)); tile != BuffMap.end()) {
        std::vector<GameBuffData*>& list = tile->second;
        if (const auto it = std::find(list.begin(), list.end(), data); it != list.end()) {
            list.erase(it);
            if (list.empty()) {
                ListPool::Despawn(std::move(list));
                BuffMap.erase(tile);
            }
            --BuffCount;
            RemoveFrom(FarBuff, data);
        }
    }
    if (pushNotify) QKNotification::PushNow(this, RefreshBuffNotificationId, "RemoveBuff", data);
    appfw::ReferencePool::Release(data);
    if (!GameService::Instance().IsInGame) return;
    GameBuffData* replacement = SpawnBuff(RandomBuffPos(), RandomBuffId(), true);
    if (CheckInShowMap(replacement->Position)) SpawnBuffEntity(*replacement);
}

void MapService::RandomResetBuff() {
    if (FarBuff.empty()) return;
    DespawnBuff(FarBuff[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(FarBuff.size())))], true);
}

void MapService::SpawnBuffEntity(GameBuffData& data) {
    if (data.EntityId != 0) return;
    const int serial = data.Serial;
    const int id = PropsMgr::Instance().AddProps(
        data.BuffID, FoodBirthType::FromMap, BuffType::Skill, engine::Vector3(data.Position.x, data.Position.y, 0.0f),
        [serial](int entityId, bool removeData) { MapService::Instance().UnbindBuff(serial, entityId, removeData); },
        1.0f, 1, false);
    // A refused show leaves the record on the far list, where relocation can still move it.
    if (id == 0) return;
    data.EntityId = id;
    RemoveFrom(FarBuff, &data);
}

bool MapService::OnTile(const GameBuffData& data, engine::Vector2Int tile) {
    return WorldPosToIndexPos(data.Position) == tile;
}

void MapService::ShowMapBuff(engine::Vector2 pos) {
    const auto tile = BuffMap.find(GetMapIndex(pos));
    if (tile == BuffMap.end()) return;
    const engine::Vector2Int index = WorldPosToIndexPos(pos);
    for (GameBuffData* data : tile->second)
        if (OnTile(*data, index)) SpawnBuffEntity(*data);
}

void MapService::HideMapBuff(engine::Vector2 pos) {
    const auto tile = BuffMap.find(GetMapIndex(pos));
    if (tile == BuffMap.end()) return;
    const appfw::EntityComponent* entities = GameEntryBase::Entity;
    const engine::Vector2Int index = WorldPosToIndexPos(pos);
    // Hiding uneaten pickups changes only the far list, never this tile's list.
    for (GameBuffData* data : tile->second) {
        const int id = data->EntityId;
        if (id == 0 || !OnTile(*data, index)) continue;
        if (entities && entities->IsLoadingEntity(id)) data->Unbind(id, false);
        PropsMgr::Instance().HidePropsEntity(id, nullptr);
        // A pickup that went without its notice (its object freed with a pool) must not keep the
        // record away from the far list for good.
        if (data->EntityId == id) data->Unbind(id, false);
    }
}

void MapService::OnDespawnBuffEntity(GameBuffData& data) {
    if (!GameService::Instance().IsInGame) return;
    if (std::find(FarBuff.begin(), FarBuff.end(), &data) == FarBuff.end()) FarBuff.push_back(&data);
}

void MapService::UnbindBuff(int serial, int entityId, bool removeData) {
    if (GameBuffData* data = FindBuff(serial)) data->Unbind(entityId, removeData);
}

GameBuffData* MapService::FindBuff(int serial) const {
    for (const auto& [key, list] : BuffMap) {
        for (GameBuffData* data : list) {
            if (data->Serial == serial) return data;
        }
    }
    return nullptr;
}

const std::vector<GameBuffData*>* MapService::BuffsOfTile(int mapIndex) const {
    const auto tile = BuffMap.find(mapIndex);
    return tile != BuffMap.end() ? &tile->second : nullptr;
}

void MapService::GameBuffDataList(std::vector<GameBuffData*>& list) const {
    for (const auto& [key, buffs] : BuffMap) list.insert(list.end(), buffs.begin(), buffs.end());
}

MapService::~MapService() { ReleaseRecords(); }

void MapService::ReleaseRecords() {
    for (auto& [key, list] : BuffMap) {
        for (GameBuffData* data : list) appfw::ReferencePool::Release(data);
        ListPool::Despawn(std::move(list));
    }
    BuffMap.clear();
    FarBuff.clear();
    BuffCount = 0;
}

void MapService::Clear() {
    ReleaseRecords();
    QKNotification::Push(this, RefreshBuffNotificationId, "ClearBuff");
}

}  // namespace qk::main
