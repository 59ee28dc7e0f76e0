// The map geometry, the tile-window arithmetic and the map light of the map service.
#include "game/battle/MapService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "game/data/GameTables.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/data/tables/QKEntityInfo.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/SnakeRules.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk::main {
namespace {

// The % operator keeps the sign of the dividend: -1 % 5 is -1, which becomes 4 here. The divisor
// must be positive.
int NonNegativeMod(int value, int divisor) {
    const int rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

// Falls back to the engine's main camera when the game has none registered. Both can be missing,
// so callers check for null.
const engine::Camera* MainCamera() {
    const engine::Camera* camera = GameEntryBase::MainCamera.Get();
    return camera ? camera : engine::Camera::Main();
}

}  // namespace

// Half the view over half a tile equals the whole view over a whole tile. Size 1000 on 1920 x 1080
// gives 1777.8 / 512, rounded up to 4, and 1000 / 512, rounded up to 2; with the margin that is 6
// x 4.
MapShowSize MapService::ShowSizeFor(float orthographicSize, float viewportWidth, float viewportHeight) {
    constexpr float kTileHalf = 512.0f;
    constexpr int kMargin = 2;
    const float aspect = viewportHeight > 0.0f ? viewportWidth / viewportHeight : 1.0f;
    return {static_cast<int>(std::ceil(orthographicSize * aspect / kTileHalf)) + kMargin,
            static_cast<int>(std::ceil(orthographicSize / kTileHalf)) + kMargin};
}

MapShowSize MapService::FarthestShowSize() const {
    const engine::Camera* camera = MainCamera();
    if (!camera) return ShowMapSize;
    const BattleTuning& tuning = BattleTuning::Instance();
    // The greatest possible score stands for the largest snake, so the limit stays in step with
    // the scale rule.
    const float largest = SnakeRules::ScaleForScore(std::numeric_limits<float>::max());
    const MapShowSize size = ShowSizeFor(tuning.CameraTargetSize(largest, true), static_cast<float>(camera->PixelWidth()),
                                         static_cast<float>(camera->PixelHeight()));
    // A 9 x 6 window on a map of 8 x 10 tiles becomes 8 x 6. The inner max keeps at least one tile
    // if a tuning count is zero or less.
    return {std::min(size.x, std::max(tuning.MapHorizontalCount, 1)), std::min(size.y, std::max(tuning.MapVerticalCount, 1))};
}

// Floor rather than a plain cast: with tiles of 1024, x = -1 belongs to tile -1, while a cast
// would round towards zero and put it in tile 0.
engine::Vector2Int MapService::WorldPosToIndexPos(engine::Vector2 pos) {
    const BattleTuning& tuning = BattleTuning::Instance();
    return {static_cast<int>(std::floor(pos.x / tuning.MapXScale)), static_cast<int>(std::floor(pos.y / tuning.MapYScale))};
}

// The half step gives the centre, so converting back yields the same index. With tiles of 1024,
// index -1 lies at -512.
engine::Vector2 MapService::IndexPosToWorldPos(engine::Vector2Int pos) {
    const BattleTuning& tuning = BattleTuning::Instance();
    return {(static_cast<float>(pos.x) + 0.5f) * tuning.MapXScale, (static_cast<float>(pos.y) + 0.5f) * tuning.MapYScale};
}

// On a map 15 tiles wide, tile (3, 2) has key 15 * 2 + 3 = 33.
int MapService::IndexPosToMapIndex(engine::Vector2Int pos) {
    return BattleTuning::Instance().MapHorizontalCount * pos.y + pos.x;
}

// In a 5 x 3 window, tile (-1, 4) has remainders 4 and 1 and so slot 4 + 5 * 1 = 9. The lower
// bound of 1 prevents a division by zero.
int MapService::IndexPosToMapId(engine::Vector2Int pos) const {
    const int width = std::max(1, ShowMapSize.x);
    const int height = std::max(1, ShowMapSize.y);
    return NonNegativeMod(pos.x, width) + width * NonNegativeMod(pos.y, height);
}

// In a 5 x 3 window, id 0 is (-2, -1), id 7 the centre (0, 0) and id 14 (2, 1).
engine::Vector2Int MapService::OffsetIdToOffset(int offsetId) const {
    const int width = std::max(1, ShowMapSize.x);
    const int height = std::max(1, ShowMapSize.y);
    return {offsetId % width - width / 2, offsetId / width - height / 2};
}

bool MapService::CheckInShowMap(engine::Vector2 pos) const {
    const engine::Camera* camera = MainCamera();
    if (!camera) return false;
    const engine::Vector3 at = camera->transform().Position();
    const engine::Vector2Int centre = WorldPosToIndexPos({at.x, at.y});
    const engine::Vector2Int tile = WorldPosToIndexPos(pos);
    // Doubling the distance avoids halving an odd width: with 5 columns, 2 tiles away passes (4 <
    // 5) and 3 does not (6 < 5).
    return 2 * std::abs(centre.x - tile.x) < ShowMapSize.x && 2 * std::abs(centre.y - tile.y) < ShowMapSize.y;
}

void MapService::PreloadTile() {
    appfw::ResourceComponent* resources = GameEntryBase::Resource;
    const QKEntityInfo* row = GameTables::Find<QKEntityInfo>(MapEntityData::MapTileTypeId);
    if (!resources || !row) return;
    resources->LoadAsset(AssetUtility::GetEntityAsset(row->AssetName(), false), engine::ObjectTemplate::kType, 0, {}, {});
}

// A found light is cached, a failed search is not, so a light that appears later is still picked
// up. The search also runs again once the cached reference gives null.
engine::SpriteRenderer* MapService::MapLight() {
    if (engine::SpriteRenderer* light = m_MapLight.Get()) return light;
    const engine::Camera* camera = MainCamera();
    engine::Transform* child = camera ? camera->transform().Find("MapLight") : nullptr;
    engine::SpriteRenderer* light = child ? child->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (light) m_MapLight = *light;
    return light;
}

void MapService::ShowMapLight(bool show) {
    if (engine::SpriteRenderer* light = MapLight()) light->gameObject().SetActive(show);
}

void MapService::UpdateLightSize() {
    const engine::Camera* camera = MainCamera();
    engine::SpriteRenderer* light = MapLight();
    if (!camera || !light) return;
    // The orthographic size is half the view's height: 600 with aspect 1.5 gives a light of 1800 x
    // 1200. Call this again after the camera's size changes, since the light keeps the size set
    // here.
    const float height = 2.0f * camera->OrthographicSize();
    light->SetSize({height * camera->Aspect(), height});
}

}  // namespace qk::main
