// The showcase snake that the model camera films for a form's picture (the wardrobe, the
// questionnaire): shown in a skin as a model entity, hidden again by its entity id.
#pragma once

namespace qk::main::ShowcaseSnake {

inline constexpr int TypeId = 3001;  // the entity table's showcase snake

// Shows the showcase snake in `skinId` (0: the skin worn) and answers its entity id; 0 without an
// entity component or when it could not be shown.
int Show(int skinId);
// Whether the snake `entityId` names is shown (its show has run), not only loading.
bool IsShown(int entityId);
// Hides the snake `entityId` names when it is still shown or loading; the id becomes 0.
void Hide(int& entityId);

}  // namespace qk::main::ShowcaseSnake
