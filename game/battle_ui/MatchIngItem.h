// One name row of the team mode's match panel: the roster entry's name, coloured by whether it is the
// player and, for the player, by his team.
#pragma once

#include <memory>

#include "game/ui/ItemRender.h"
#include "runtime/engine/math/Color.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Text;
}

namespace qk::main {

struct FakeAIData;

// Main thread only; one per row object of a form, made when the form initialises.
class MatchIngItem : public ItemRender {
public:
    // Finds the child "Text_Name" and empties it.
    explicit MatchIngItem(engine::Transform& row);

    // White for another player; for the player green (team 1), yellow (team 2) or red (any other).
    static engine::Color NameColour(const FakeAIData& entry);

    // Takes a std::shared_ptr<FakeAIData>; anything else leaves the row as it was.
    void SetData(const std::any& data) override;
    // White and empty again.
    void Close();

    const std::shared_ptr<FakeAIData>& Data() const { return mData; }

private:
    engine::Ref<engine::Text> mText_Name;
    std::shared_ptr<FakeAIData> mData;
};

}  // namespace qk::main
