// The layer table of the game's project settings.
#include "game/data/ProjectLayers.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "game/data/ConstantLayer.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/scene/LayerMask.h"

namespace qk::main::ProjectLayers {
namespace {

using L = Constant::Layer;

// Covers layers 8 to 23 without a gap. Numbers 13 to 16 come from the header's constants, so a
// renumbering there carries over. The size is written by hand: one entry too many fails to build,
// but one too few leaves a {0, ""} pair that would rename layer 0 to an empty text.
constexpr std::array<std::pair<int, std::string_view>, 16> kObjectLayers{{
    {8, L::OrthographicLayerName}, {9, L::HomeSnakeLayerName}, {10, L::LevelLayerName},
    {11, L::HeroBulletLayerName},  {12, L::BorderLayerName},   {SnakeTail, L::SnakeTailLayerName},
    {Food, L::FoodLayerName},      {Prop, "Prop"},             {SnakeHead, L::SnakeHeadLayerName},
    {17, L::SnakeBodyLayerName},   {18, L::PlayerLayerName},   {19, L::EnemyLayerName},
    {20, L::DieEyeSignLayerName},  {21, L::RoleRendererLayerName}, {22, L::EnemySkillLayerName},
    {23, L::EffectTopLayerName},
}};

// Food and pickups lie under the snakes; effects and floating numbers draw over everything.
const std::array<std::string, 5> kSortingLayers{"Background", "Food", "Prop", "Default", "Top"};

constexpr int kDefault = 0;
// This and kSnakeBody repeat numbers written in kObjectLayers, so they must change together with
// it.
constexpr int kBorder = 12;
constexpr int kSnakeBody = 17;

// A layer meets itself only when paired with itself: two heads meet, two bodies do not.
constexpr std::array<std::pair<int, int>, 5> kMeeting{{
    {kDefault, kDefault},
    {Food, Prop},
    {SnakeHead, kSnakeBody},
    {SnakeHead, SnakeHead},
    {SnakeHead, kBorder},
}};

}  // namespace

void NameLayers() {
    for (const auto& [layer, name] : kObjectLayers) engine::LayerMask::SetLayerName(layer, std::string(name));
    engine::SortingLayer::SetLayers(kSortingLayers);
}

void ApplyCollisions() {
    for (int a = 0; a < engine::LayerMask::kLayerCount; ++a)
        for (int b = a; b < engine::LayerMask::kLayerCount; ++b) engine::Physics2D::IgnoreLayerCollision(a, b, true);
    // Has to come after the loop above, which would otherwise shut these pairs again. The pair
    // order is free only because the setting is symmetric: head and border stand here as 16, 12,
    // while the loop visited them as 12, 16.
    for (const auto& [a, b] : kMeeting) engine::Physics2D::IgnoreLayerCollision(a, b, false);
}

}  // namespace qk::main::ProjectLayers
