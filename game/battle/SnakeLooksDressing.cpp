// Dressing the display snakes from a skin's look: the face or the static parts, a new skin on a grown
// snake, and a face-part preview.
#include "game/battle/SnakeLooks.h"

#include "game/battle/BaseCharacterEntity.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKStaticFaceInfo.h"
#include "game/wardrobe/NewShowSnakeSkinData.h"

namespace qk::main {

// Dresses a snake in one of two ways, picked by hasHeadExpression: an expression face, or static
// eyes and mouth. The flag is read only after LoadFaceAndTail has run for the new id, so that call
// must stay first. RedressAs refreshes colours and skin on each call, then takes the same path if
// the expression changed, while ShowDecorate loads parts directly.
void SnakeLooks::LoadFaceOrStaticParts(BaseCharacterEntity& snake, int id, ExpressionType type) {
    LoadFaceAndTail(snake, id, type);
    if (hasHeadExpression) {
        ClearStaticFace(snake);
    } else {
        LoadEyesAndMouth(snake);
    }
}

void SnakeLooks::RedressAs(BaseCharacterEntity& snake, const NewShowSnakeSkinData& look, int& expressionId) {
    SetColorList(look.GetColorList());
    ChangeColorOrSkin(snake, look.HasHead(), look.HasTail());
    const int expression = look.GetExpressionId();
    // The caller keeps the id between calls; an equal one leaves the loaded face as it is.
    if (expression == expressionId) return;
    expressionId = expression;
    LoadFaceOrStaticParts(snake, expressionId, ExpressionType::NormalExpression);
}

void SnakeLooks::ShowDecorate(BaseCharacterEntity& snake, int staticFaceId) {
    if (staticFaceId <= 0) {
        LoadEyesAndMouth(snake);
        return;
    }
    const QKStaticFaceInfo* row = GameTables::Find<QKStaticFaceInfo>(staticFaceId);
    if (!row) return;
    if (row->Part() == static_cast<int>(StaticFacePart::Eyes)) LoadPart(snake, StaticFacePart::Eyes, staticFaceId);
    if (row->Part() == static_cast<int>(StaticFacePart::Mouth)) LoadPart(snake, StaticFacePart::Mouth, staticFaceId);
}

}  // namespace qk::main
