// The wardrobe record's own repairs and the owning rules shared by its folds.
#include "game/data/records/WardrobeRecords.h"

#include <algorithm>

namespace qk::main {
namespace {

// Linear search keeps the order in which ids were first added; with {3, 7}, adding 7 changes
// nothing and adding 5 gives {3, 7, 5}.
void AddUnique(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

}  // namespace

void NewSnakeSkinData::FixWornParts() {
    // Must come before the indexing below, since a loaded list may be short or empty: {4} becomes
    // {4, 0}, then {4, 115}.
    mPartList.resize(2, 0);
    if (mPartList[0] == 0) mPartList[0] = DefaultEyesPart;
    if (mPartList[1] == 0) mPartList[1] = DefaultMouthPart;
    // Ranges accepts 0 for both reaction ids, so a stored 0 is only replaced here.
    if (mReaction == 0) mReaction = 1;
    if (mReactionGroupId == 0) mReactionGroupId = 1;
}

void NewSnakeSkinData::OwnFace(int faceId) { AddUnique(mFaceList, faceId); }

void NewSnakeSkinData::OwnSkin(int skinId) { AddUnique(mSkinList, skinId); }

void NewSnakeSkinData::SetCustomizeSkin(int id, const std::vector<int>& colours) {
    const auto it = std::find_if(mCustomizeSkinList.begin(), mCustomizeSkinList.end(),
                                 [id](const CustomizeSkinData& skin) { return skin.mId == id; });
    if (it != mCustomizeSkinList.end()) {
        // Only the colours change, so the skin keeps its place in the list.
        it->mColorList = colours;
    } else {
        mCustomizeSkinList.push_back(CustomizeSkinData{id, colours});
    }
}

// The whole entry is overwritten, not merged: pieces and trial end both come from item, even when
// lower than before.
void NewSnakeSkinData::SetUnlockProgress(const NewSnakeSkinItemData& item) {
    const auto it = std::find_if(mUnLockSkinList.begin(), mUnLockSkinList.end(),
                                 [&item](const NewSnakeSkinItemData& entry) { return entry.mId == item.mId; });
    if (it != mUnLockSkinList.end()) {
        *it = item;
    } else {
        mUnLockSkinList.push_back(item);
    }
}

}  // namespace qk::main
