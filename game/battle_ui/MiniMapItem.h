// One mark of a mini map: a copy of the mark template with the sprite and drawing order of its kind,
// and what it stands for (an entity it may follow, or a map buff).
#pragma once

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace qk::main {

// Owned by its mini map, which pools it and never frees it while open. The template copy and the
// traced object are checked references: either can be gone before the mark is. Main thread only.
class MiniMapItem {
public:
    // Kinds of mark; any other value changes neither sprite nor order.
    static constexpr int BuffMark = 0;    // a map buff, or a skill prop the player dropped
    static constexpr int PlayerMark = 1;  // drawn above all others
    static constexpr int SnakeMark = 2;
    static constexpr int KillMark = 3;

    explicit MiniMapItem(engine::Transform& copy);

    // Kind, place (anchored position in the mark area), entity id; then the kind's sprite and order.
    void SetData(engine::Vector2 positon, int markType, int entityId);
    void RefreshPos(engine::Vector2 pos);
    // Hiding also forgets the traced object, the entity and the kind.
    void Show(bool active);
    // The icon only, keeping the entity and the kind: a mark that waits for its object.
    void ShowIcon(bool active);
    bool Shown() const;
    engine::Vector2 Position() const;

    engine::Ref<engine::Image> Icon;
    int EntityId = 0;
    int MarkType = 0;
    engine::Ref<engine::Transform> TraceTransform;
    float KillSecondsLeft = 0.0f;  // kill marks: game seconds until the mark goes

private:
    void ApplyLook() const;
};

}  // namespace qk::main
