// The legacy wardrobe folds: older saves kept owned skins, faces and custom colours in other shapes, and
// players keep everything they owned when they move to the current form.
#include "game/data/records/WardrobeFolds.h"

namespace qk::main {

void WardrobeFolds::Fold(NewSnakeSkinData& wardrobe, const PlayerSnakeData& legacy) {
    for (const int faceId : legacy.OwnedExpressionIds) wardrobe.OwnFace(faceId);
    for (const int skinId : legacy.OwnedSkinIDList) wardrobe.OwnSkin(skinId);
    wardrobe.mSkinId = legacy.SkinId;
    wardrobe.mFaceId = legacy.SnakeExpressionId;
    for (const SkinData& skin : legacy.CustomSkin) wardrobe.SetCustomizeSkin(skin.Id, skin.ColorList);
}

void WardrobeFolds::Fold(NewSnakeSkinData& wardrobe, const SnakeSkinData& legacy) {
    if (!legacy.mFaceList.empty()) {
        wardrobe.mFaceId = legacy.mFaceId;
        for (const SnakeSkinItemData& face : legacy.mFaceList) wardrobe.OwnFace(face.mId);
    }
    if (legacy.mSkinList.empty()) return;
    wardrobe.mSkinId = legacy.mSkinId;
    for (const SnakeSkinItemData& skin : legacy.mSkinList) {
        if (skin.mId < 1) {
            wardrobe.SetCustomizeSkin(skin.mId, skin.mColorList);
        } else if (skin.mSkinState > 1) {
            wardrobe.OwnSkin(skin.mId);
        } else {
            wardrobe.SetUnlockProgress(NewSnakeSkinItemData{skin.mId, skin.mCurrUnlockNum, skin.mUseTime});
        }
    }
}

}  // namespace qk::main
