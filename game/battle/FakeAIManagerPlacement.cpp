// Where the roster's AI snakes appear: a square ring around the player, in tiles, scaled to world units;
// in survival a point inside the circle that kills.
#include <algorithm>
#include <array>
#include <cmath>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKMath.h"
#include "game/battle/BorderRoundEntity.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/render/Camera.h"

namespace qk::main {
namespace {

constexpr int kNoSide = -1;
constexpr int kCircleDraws = 8;  // draws before the last one inside the circle is taken as it is

struct Rect {
    float xMin, xMax, yMin, yMax;

    float Area() const { return std::max(0.0f, xMax - xMin) * std::max(0.0f, yMax - yMin); }
    engine::Vector2 RandomPoint() const {
        return {engine::Random::Range(xMin, std::max(xMin, xMax)), engine::Random::Range(yMin, std::max(yMin, yMax))};
    }
};

// [centre - radius, centre + radius] with both ends clamped into [low, high] (so never inverted).
void Span(float centre, float radius, float low, float high, float& outMin, float& outMax) {
    outMin = std::clamp(centre - radius, low, high);
    outMax = std::clamp(centre + radius, low, high);
}

const engine::GameObject* PlayerHead() {
    const PlayerEntity* player = GameService::Instance().Player.Get();
    return player ? player->GetSnakeHead() : nullptr;
}

// The side of the map edge the head faces: 0 left, 1 right, 2 down, 3 up.
int FacingSide(const engine::GameObject& head) {
    const engine::Vector3 up = head.transform().Up();
    if (std::abs(up.x) > std::abs(up.y)) return up.x > 0.0f ? 1 : 0;
    return up.y > 0.0f ? 3 : 2;
}

}  // namespace

engine::Vector2 FakeAIManager::GetOutsidePos(engine::Vector3 center, float mapMinX, float mapMinY, float mapMaxX,
                                              float mapMaxY, int dir, float inerRadius, float outerRadius) {
    const BattleTuning& tuning = BattleTuning::Instance();
    const engine::Vector2 c(center.x / tuning.MapXScale, center.y / tuning.MapYScale);
    const Rect bounds{std::min(mapMinX, mapMaxX), std::max(mapMinX, mapMaxX), std::min(mapMinY, mapMaxY),
                      std::max(mapMinY, mapMaxY)};
    Rect outer = bounds;
    if (outerRadius > 0.0f) {
        Span(c.x, outerRadius, bounds.xMin, bounds.xMax, outer.xMin, outer.xMax);
        Span(c.y, outerRadius, bounds.yMin, bounds.yMax, outer.yMin, outer.yMax);
    }
    // The inner square kept inside the outer one: a side cut off by the edge (or a centre beyond it)
    // leaves that side's band empty instead of negative or outside the bounds.
    Rect inner{};
    const float radius = std::max(0.0f, inerRadius);
    Span(c.x, radius, outer.xMin, outer.xMax, inner.xMin, inner.xMax);
    Span(c.y, radius, outer.yMin, outer.yMax, inner.yMin, inner.yMax);
    // The four bands tile the ring without overlap.
    const std::array<Rect, 4> bands{{{outer.xMin, inner.xMin, outer.yMin, inner.yMax},
                                     {inner.xMax, outer.xMax, inner.yMin, outer.yMax},
                                     {inner.xMin, outer.xMax, outer.yMin, inner.yMin},
                                     {outer.xMin, inner.xMax, inner.yMax, outer.yMax}}};
    std::array<float, 4> areas{};
    for (std::size_t side = 0; side < bands.size(); ++side) areas[side] = bands[side].Area();
    int side = dir >= 0 && dir < 4 && areas[static_cast<std::size_t>(dir)] > 0.0f ? dir : QKMath::WeightRandom(areas);
    const engine::Vector2 point = side == kNoSide ? outer.RandomPoint() : bands[static_cast<std::size_t>(side)].RandomPoint();
    return {point.x * tuning.MapXScale, point.y * tuning.MapYScale};
}

engine::Vector2 FakeAIManager::GetOutsidePos(engine::Vector3 center, int dir) {
    const BattleTuning& tuning = BattleTuning::Instance();
    return GetOutsidePos(center, 1.0f, 1.0f, static_cast<float>(tuning.MapHorizontalCount - 1),
                         static_cast<float>(tuning.MapVerticalCount - 1), dir, 2.0f, 3.0f);
}

engine::Vector2 FakeAIManager::GetInsideCirclePos(SpawnCircle circle, SpawnCircle prefer, engine::Vector3 avoid,
                                                   float avoidRadius) {
    const float radius = circle.Radius - std::min(BattleTuning::Instance().MapXScale * 0.5f, circle.Radius * 0.5f);
    if (!(radius > 0.0f)) return circle.Centre;
    const auto inside = [](engine::Vector2 point, SpawnCircle disc) {
        const engine::Vector2 d = point - disc.Centre;
        return d.x * d.x + d.y * d.y <= disc.Radius * disc.Radius;
    };
    engine::Vector2 point = circle.Centre;
    for (int draw = 0; draw < kCircleDraws; ++draw) {
        // Uniform over the disc's area.
        const float distance = radius * std::sqrt(engine::Random::Value());
        const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
        point = circle.Centre + engine::Vector2(std::cos(angle), std::sin(angle)) * distance;
        const bool nearAvoid = std::abs(point.x - avoid.x) < avoidRadius && std::abs(point.y - avoid.y) < avoidRadius;
        if (!nearAvoid && (prefer.Radius <= 0.0f || inside(point, prefer))) break;
    }
    return point;
}

engine::Vector2 FakeAIManager::GetSurvivalSpawnPos(engine::Vector3 avoid, float avoidRadius) {
    const GameService& game = GameService::Instance();
    const BattleTuning& tuning = BattleTuning::Instance();
    // The round border uses the area's height as its diameter; before the mode has set an area, the whole
    // map's inscribed circle.
    SpawnCircle announced{game.CurrentMapCenterPos, tuning.MapYScale * static_cast<float>(game.CurrentMapHeight) * 0.5f};
    if (!(announced.Radius > 0.0f)) announced = {{tuning.MapWidth() * 0.5f, tuning.MapHeight() * 0.5f}, tuning.MapHeight() * 0.5f};
    SpawnCircle kills = announced;
    if (const BorderRoundEntity* border = game.RoundBorder.Get()) {
        const engine::Vector3 red = border->RedCenter();
        kills = {{red.x, red.y}, border->BorderSize() * 0.5f};
    }
    return GetInsideCirclePos(kills, announced, avoid, avoidRadius);
}

engine::Vector3 FakeAIManager::GetAISpawnPos() const {
    const engine::GameObject* head = PlayerHead();
    const engine::Vector3 center = head ? head->transform().Position() : PlayerBornPosition;
    const engine::Vector2 at = GameService::Instance().CurrentMode() == GameMode::Survival ? GetSurvivalSpawnPos(center, BattleTuning::Instance().MapXScale)
                                                                                          : GetOutsidePos(center, kNoSide);
    return {at.x, at.y, 0.0f};
}

engine::Vector3 FakeAIManager::GetAIRebornPos() const {
    const engine::GameObject* head = PlayerHead();
    engine::Vector3 center = PlayerBornPosition;
    if (head) {
        center = head->transform().Position();
    } else if (const engine::Camera* camera = GameEntryBase::MainCamera.Get()) {
        center = camera->transform().Position();
    }
    const engine::Vector2 at = GameService::Instance().CurrentMode() == GameMode::Survival
                                   ? GetSurvivalSpawnPos(center, BattleTuning::Instance().MapXScale)
                                   : GetOutsidePos(center, head ? FacingSide(*head) : kNoSide);
    return {at.x, at.y, 0.0f};
}

}  // namespace qk::main
