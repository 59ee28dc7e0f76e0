// The reaction templates of the skin service's loader in the game: loaded through the resource
// component, made into the battle world's expression items.
#pragma once

#include "game/wardrobe/ReactionSpineLoader.h"

namespace qk::main {

// Stateless; start-up hands one to the skin service for the run.
class ReactionTemplates final : public ReactionTemplateSource {
public:
    void Load(const std::string& path, std::function<void()> loaded,
              std::function<void(const std::string& message)> failed) override;
    engine::GameObject* Instantiate(const std::string& path, engine::Transform& parent) override;
    void SetData(engine::GameObject& item, const ReactionData& data) override;
};

}  // namespace qk::main
