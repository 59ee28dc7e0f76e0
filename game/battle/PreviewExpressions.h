// The expression service lent to the canvas preview snakes of the wardrobe and the pop-ups: their
// animated heads and tails are the canvas twins of the battle's face and tail objects.
#pragma once

#include "game/wardrobe/PreviewExpressionSource.h"

namespace qk::main {

// Stateless; start-up installs one for the run.
class PreviewExpressions final : public PreviewExpressionSource {
public:
    void Load(engine::Transform& parent, int expressionId, bool tail, Arrived arrived,
              std::function<void()> failed) override;
    void Unspawn(engine::GameObject& item) override;
    void PlayExpression(engine::GameObject& item, int expressionType) override;
    void Tint(engine::GameObject& item, engine::Color color) override;
};

}  // namespace qk::main
