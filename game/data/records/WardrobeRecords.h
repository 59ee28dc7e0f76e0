// The skin service's records: what the player wears and owns ("NewSkinData") and the reaction-group
// states ("ReactionGroupData", a keyed list saved as {"m_keys":[...],"m_values":[...]}).
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/records/SavedRecord.h"
#include "runtime/appfw/json/SerializableDictionary.h"

namespace qk::main {

// Skin ids are skin table rows, or negative ids (-1, -2, ...) for custom colour skins; colour ids are
// rows of the snake body colour table.
struct CustomizeSkinData {
    int mId = 0;                   // negative
    std::vector<int> mColorList;   // body colours, in body order

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("mId", r.mId);
        member("mColorList", r.mColorList);
    }
};

// Progress toward a skin not yet owned.
struct NewSnakeSkinItemData {
    static constexpr std::int64_t Owned = -1;  // mTryUseTime once the pieces reached the skin's cost

    int mId = 0;                   // skin id
    int mCurrUnlockNum = 0;        // pieces collected toward the skin's Cost
    std::int64_t mTryUseTime = 0;  // end of the skin's trial (ms), or Owned

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("mId", r.mId);
        member("mCurrUnlockNum", r.mCurrUnlockNum);
        member("mTryUseTime", r.mTryUseTime);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("mCurrUnlockNum", r.mCurrUnlockNum, 0, INT_MAX);
        range("mTryUseTime", r.mTryUseTime, Owned, INT64_MAX, 0);
    }
};

struct NewSnakeSkinData {
    static constexpr int MaxTableId = MaxTableRowId;  // above any row id of the face and reaction tables
    static constexpr int DefaultEyesPart = 11;
    static constexpr int DefaultMouthPart = 115;

    int mSkinId = 0;            // the worn skin
    int mFaceId = 0;            // the worn face (face table row)
    std::vector<int> mPartList;  // the static face parts worn: [eyes, mouth]
    int mReaction = 0;          // reaction table row
    int mReactionGroupId = 0;   // reaction-group table row, loaded onto the player's snake in battle
    std::vector<int> mSkinListIsChecks;  // skins whose "new" mark has been seen
    std::vector<int> mFaceList;          // owned faces
    std::vector<int> mSkinList;          // owned table skins
    std::vector<CustomizeSkinData> mCustomizeSkinList;
    std::vector<NewSnakeSkinItemData> mUnLockSkinList;

    // The repair every load makes: exactly two parts (cut, or filled with 0), eyes 0 -> 11, mouth 0 ->
    // 115, reaction and reaction group 0 -> 1.
    void FixWornParts();

    // Owning: adds the id unless it is owned already.
    void OwnFace(int faceId);
    void OwnSkin(int skinId);
    // Replaces the colours of the custom skin with that id, or adds it.
    void SetCustomizeSkin(int id, const std::vector<int>& colours);
    // Replaces the progress entry of that skin, or adds it.
    void SetUnlockProgress(const NewSnakeSkinItemData& item);

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("mSkinId", r.mSkinId);
        member("mFaceId", r.mFaceId);
        member("mPartList", r.mPartList);
        member("mReaction", r.mReaction);
        member("mReactionGroupId", r.mReactionGroupId);
        member("mSkinListIsChecks", r.mSkinListIsChecks);
        member("mFaceList", r.mFaceList);
        member("mSkinList", r.mSkinList);
        member("mCustomizeSkinList", r.mCustomizeSkinList);
        member("mUnLockSkinList", r.mUnLockSkinList);
    }
    // Face, reaction and reaction-group ids are table rows; a worn id that no row can have goes back to
    // the repair's defaults (0 face is re-chosen by the skin service, 1 for the other two).
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("mFaceId", r.mFaceId, 0, MaxTableId, 0);
        range("mReaction", r.mReaction, 0, MaxTableId, 1);
        range("mReactionGroupId", r.mReactionGroupId, 0, MaxTableId, 1);
        range("mUnLockSkinList", r.mUnLockSkinList);
    }
};

// One reaction group's state.
struct ReactionGroupData {
    int Id = 0;     // reaction-group table row
    int State = 0;  // 1 owned, 0 not
    int Value = 0;  // progress toward the group's cost: coins paid or ads watched

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("Id", r.Id);
        member("State", r.State);
        member("Value", r.Value);
    }
    template <class Self, class Range>
    static void Ranges(Self& r, Range&& range) {
        range("State", r.State, 0, 1, 0);
        range("Value", r.Value, 0, INT_MAX);
    }
};

// Group id -> state, in insertion order. Its stored text is written only while it holds an entry.
using ReactionGroupDictionary = appfw::SerializableDictionary<int, ReactionGroupData>;

}  // namespace qk::main
