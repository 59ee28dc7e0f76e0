// The layer ids, looked up once from the project's layer table.
#include "game/data/ConstantLayer.h"

#include "game/data/ProjectLayers.h"
#include "runtime/engine/scene/LayerMask.h"

namespace qk::main::Constant {

// Resolves the layer names to ids on the first call and returns the same stored set afterwards.
const Layer::Ids& Layer::LayerIds() {
    static const Ids ids = [] {
        // The names must be registered before the lookups, or the ids stored for good would be
        // those of an unnamed table.
        ProjectLayers::NameLayers();
        const auto id = [](std::string_view name) { return engine::LayerMask::NameToLayer(name); };
        // Filled by position: the order must match the fields of Ids, as a swap of two ints still
        // compiles.
        return Ids{id(DefaultLayerName),      id(UILayerName),         id(OrthographicLayerName),
                   id(HomeSnakeLayerName),    id(LevelLayerName),      id(HeroBulletLayerName),
                   id(BorderLayerName),       id(PlayerLayerName),     id(SnakeHeadLayerName),
                   id(SnakeBodyLayerName),    id(SnakeTailLayerName),  id(EnemyLayerName),
                   id(DieEyeSignLayerName),   id(RoleRendererLayerName), id(EnemySkillLayerName),
                   id(FoodLayerName),         id(EffectTopLayerName)};
    }();
    return ids;
}

}  // namespace qk::main::Constant
