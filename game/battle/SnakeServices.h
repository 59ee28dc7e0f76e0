// What a snake asks of the player services above the battle layer (body sprites, food rows, power-up
// upgrades, task progress): slots the main procedure fills when its services start.
#pragma once

#include <functional>
#include <string>

namespace engine {
struct Sprite;
}

namespace qk::main {

class QKFoodInfo;

// Main thread only. An empty slot answers nothing (no sprite, no row, no bonus) and reports nothing;
// tests fill the slots they need; the process-state reset empties them all.
struct SnakeServices {
    // The sprite of a body colour id, or null; valid for the player service's life.
    std::function<const engine::Sprite*(int colourId)> GetBodySprite;
    // The food row the player service reads for that id, or null.
    std::function<const QKFoodInfo*(int foodId)> GetFoodInfo;
    // Whole extra seconds of a power-up at the player's upgrade level.
    std::function<int(int propId)> GetBuffIncreaseByPropID;
    // The player's snake picked up a coin: task progress 1003 by 1.
    std::function<void()> OnPlayerCoin;
    // The player's snake killed a snake: the first-kill notice on the first kill of a life, task progress
    // 1001 by 1, the kills statistic by 1 and the saved lifetime kill count by 1.
    std::function<void(bool firstKill)> OnPlayerKill;
    // What the analytics event of the player's death carries: the A/B group ("0" while unset) and the
    // number of battles played.
    std::function<std::string()> ABTestValue;
    std::function<int()> PlayedGames;

    static SnakeServices& Instance();
    static void Reset() { Instance() = {}; }
    // The body sprite of a colour id through the slot; null while the slot is empty.
    static const engine::Sprite* BodySpriteOf(int colourId) {
        const SnakeServices& services = Instance();
        return services.GetBodySprite ? services.GetBodySprite(colourId) : nullptr;
    }
};

}  // namespace qk::main
