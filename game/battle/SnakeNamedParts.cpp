// Finding a snake asset's named children by their paths under the snake's root.
#include "game/battle/SnakeNamedParts.h"

#include <string>
#include <utility>

#include "framework/core/QKDebug.h"
#include "runtime/engine/scene/Transform.h"

namespace qk::main {
namespace {

// Turns a fixed table of child paths into the handles a snake keeps. Bind walks the table, looks
// up each path from the root with FindPart and stores the answer in the matching field. A failed
// lookup is logged and stored as empty, and the walk goes on.
engine::Ref<engine::GameObject> FindPart(engine::Transform& root, const char* path) {
    engine::Transform* found = root.Find(path);
    if (!found) QKDebug::Error(std::string("BaseCharacterEntity: the snake asset has no '") + path + "'.");
    return found ? &found->gameObject() : nullptr;
}

}  // namespace

void SnakeNamedParts::Bind(engine::Transform& root) {
    using Part = engine::Ref<engine::GameObject> SnakeNamedParts::*;
    // Each row pairs a path with a pointer to the field it fills, so a new child needs both a
    // field and a row. Moving or renaming a child in the asset empties its field.
    static constexpr std::pair<const char*, Part> kParts[] = {
        {"SnakeHead/Effect", &SnakeNamedParts::Effect},
        {"SnakeHead/Effect/eff_invincible", &SnakeNamedParts::EffInvincible},
        {"SnakeHead/Effect/eff_x5", &SnakeNamedParts::EffX5},
        {"SnakeHead/Effect/eff_magnet", &SnakeNamedParts::EffMagnet},
        {"SnakeHead/Effect/Die", &SnakeNamedParts::EffDie},
        {"SnakeHead/Effect/Speed", &SnakeNamedParts::EffSpeed},
        {"SnakeHead/Effect/TurnTo", &SnakeNamedParts::EffTurnTo},
        {"SnakeHead/Expression", &SnakeNamedParts::HeadExpression},
        {"SnakeTail/Expression", &SnakeNamedParts::TailExpression},
        {"Arrow", &SnakeNamedParts::Arrow},
        {"Reaction", &SnakeNamedParts::Reaction},
        {"ReactionLeft", &SnakeNamedParts::ReactionLeft},
        {"SnakeHead/Shadow", &SnakeNamedParts::Shadow}};
    for (const auto& [path, part] : kParts) this->*part = FindPart(root, path);
}

}  // namespace qk::main
