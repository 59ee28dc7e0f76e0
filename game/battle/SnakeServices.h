// What a snake asks of the player services above the battle layer (body sprites, food rows, power-up
// upgrades, task progress): slots the main procedure fills when its services start.
#pragma once

#include <functional>

namespace engine {
struct Sprite;
}

namespace qk::main {

class QKFoodInfo;

// Main thread only. An empty slot answers nothing (no sprite, no row, no bonus) and reports nothing;
// tests fill the slots they need and reset them.
struct SnakeServices {
    // The sprite of a body colour id, or null; valid for the player service's life.
    std::function<const engine::Sprite*(int colourId)> GetBodySprite;
    // The food row the player service reads for that id, or null.
    std::function<const QKFoodInfo*(int foodId)> GetFoodInfo;
    // Whole extra seconds of a power-up at the player's upgrade level.
    std::function<int(int propId)> GetBuffIncreaseByPropID;
    // The player's snake picked up a coin: task progress 1003 by 1.
    std::function<void()> OnPlayerCoin;

    static SnakeServices& Instance() {
        static SnakeServices services;
        return services;
    }
    static void Reset() { Instance() = {}; }
};

}  // namespace qk::main
