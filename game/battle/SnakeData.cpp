// Template binding of the snake's parts.
#include "game/battle/SnakeData.h"

#include "game/battle/SnakeTail.h"
#include "game/battle/Tentacle.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/render/SpriteRenderer.h"

namespace qk::main {

void SnakeData::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

}  // namespace qk::main
