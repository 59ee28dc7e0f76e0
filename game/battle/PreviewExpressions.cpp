// Canvas faces and tails for the preview snakes, through the expression service's pools.
#include "game/battle/PreviewExpressions.h"

#include <vector>

#include "game/battle/ExpressionDao.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Graphic.h"

namespace qk::main {

// The service hands back an ExpressionItem while the preview side deals in plain game objects, so
// the arrival callback is wrapped to pass on the item's game object. The failure callback goes
// through as given.
void PreviewExpressions::Load(engine::Transform& parent, int expressionId, bool tail, Arrived arrived,
                              std::function<void()> failed) {
    ExpressionDao::Instance().GetFaceByExpressionIdNew(
        &parent, expressionId, tail ? SpineType::Tail : SpineType::Face, ExpressionType::NormalExpression,
        [arrived = std::move(arrived)](ExpressionItem& item) {
            if (arrived) arrived(item.gameObject());
        },
        true, std::move(failed));
}

void PreviewExpressions::Unspawn(engine::GameObject& item) {
    ExpressionDao::Instance().Unspawn(item.GetComponent<ExpressionItem>());
}

// An object without an ExpressionItem is left alone. The number is cast unchecked, so it must
// already be a value of ExpressionType.
void PreviewExpressions::PlayExpression(engine::GameObject& item, int expressionType) {
    if (ExpressionItem* expression = item.GetComponent<ExpressionItem>())
        expression->ChangeExpressionType(static_cast<ExpressionType>(expressionType));
}

// Replaces the colour of the graphics found, alpha included, instead of multiplying it in.
void PreviewExpressions::Tint(engine::GameObject& item, engine::Color color) {
    std::vector<engine::Graphic*> graphics;
    item.GetComponentsInChildren(true, graphics);
    for (engine::Graphic* graphic : graphics) graphic->SetColor(color);
}

}  // namespace qk::main
