// The engine layers the game uses, by name and by id; the ids build the home-screen and wardrobe
// cameras' culling masks and the snakes' trigger layers.
#pragma once

#include <string_view>

namespace qk::main::Constant {

struct Layer {
    static constexpr std::string_view DefaultLayerName = "Default";
    static constexpr std::string_view UILayerName = "UI";
    static constexpr std::string_view OrthographicLayerName = "2D";
    static constexpr std::string_view HomeSnakeLayerName = "HomeSnake";
    static constexpr std::string_view LevelLayerName = "LevelLayer";
    static constexpr std::string_view HeroBulletLayerName = "HeroBullet";
    static constexpr std::string_view BorderLayerName = "Border";
    static constexpr std::string_view PlayerLayerName = "Player";
    static constexpr std::string_view SnakeHeadLayerName = "SnakeHead";
    static constexpr std::string_view SnakeBodyLayerName = "SnakeBody";
    static constexpr std::string_view SnakeTailLayerName = "SnakeTail";
    static constexpr std::string_view EnemyLayerName = "Enemy";
    static constexpr std::string_view DieEyeSignLayerName = "DieEyeSign";
    static constexpr std::string_view RoleRendererLayerName = "RoleRenderer";
    static constexpr std::string_view EnemySkillLayerName = "EnemySkill";
    static constexpr std::string_view FoodLayerName = "Food";
    static constexpr std::string_view EffectTopLayerName = "Top";

    // The layer ids, -1 for a name the project's layer table does not hold.
    struct Ids {
        int DefaultLayerId;
        int UILayerId;
        int OrthographicLayerId;
        int HomeSnakeLayerId;
        int LevelLayerId;
        int HeroBulletLayerId;
        int BorderLayerId;
        int PlayerLayerId;
        int SnakeHeadLayerId;
        int SnakeBodyLayerId;
        int SnakeTailLayerId;
        int EnemyLayerId;
        int DieEyeSignLayerId;
        int RoleRendererLayerId;
        int EnemySkillLayerId;
        int FoodLayerId;
        int EffectTopLayerId;
    };
    static constexpr int MaxSortingOrder = 20000;

    // Looked up by name once, at the first call, after the project's layers are named. Main thread.
    static const Ids& LayerIds();
};

}  // namespace qk::main::Constant
