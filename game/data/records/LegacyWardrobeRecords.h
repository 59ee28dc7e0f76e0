// The two older forms of the wardrobe ("PlayerSnakeData" and "SkinData"), read once and folded into the
// current record, then removed from the store.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/data/records/SavedRecord.h"
#include "game/data/records/WardrobeRecords.h"

namespace qk::main {

// A two-component integer vector as the older saves hold it.
struct LegacyVector2Int {
    int x = 0;
    int y = 0;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("x", r.x);
        member("y", r.y);
    }
};

// A custom colour skin of the oldest form.
struct SkinData {
    int Id = 0;
    std::vector<int> ColorList;

    SkinData() = default;
    SkinData(int id, std::vector<int> colours) : Id(id), ColorList(std::move(colours)) {}

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("Id", r.Id);
        member("ColorList", r.ColorList);
    }
};

struct PlayerSnakeData {
    std::vector<int> OwnedExpressionIds;  // become owned faces
    std::vector<int> OwnedSkinIDList;     // become owned skins
    int SkinId = 1;                       // becomes the worn skin
    int SnakeExpressionId = 101;          // becomes the worn face
    std::vector<SkinData> CustomSkin;     // become custom colour skins
    std::vector<LegacyVector2Int> AdPay;  // not taken over

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("OwnedExpressionIds", r.OwnedExpressionIds);
        member("OwnedSkinIDList", r.OwnedSkinIDList);
        member("SkinId", r.SkinId);
        member("SnakeExpressionId", r.SnakeExpressionId);
        member("CustomSkin", r.CustomSkin);
        member("AdPay", r.AdPay);
    }
};

struct SnakeSkinItemData {
    int mId = 0;
    std::vector<int> mColorList;
    int mTargeLockNum = 0;
    int mCurrUnlockNum = 0;
    std::int64_t mUseTime = 0;
    int mSkinState = 0;  // above 1: owned

    SnakeSkinItemData() = default;  // for reading saved lists
    SnakeSkinItemData(int id, std::vector<int> colours, int targeLockNum, int currUnlockNum)
        : mId(id), mColorList(std::move(colours)), mTargeLockNum(targeLockNum), mCurrUnlockNum(currUnlockNum) {}

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("mId", r.mId);
        member("mColorList", r.mColorList);
        member("mTargeLockNum", r.mTargeLockNum);
        member("mCurrUnlockNum", r.mCurrUnlockNum);
        member("mUseTime", r.mUseTime);
        member("mSkinState", r.mSkinState);
    }
};

struct SnakeSkinData {
    int mSkinId = 0;
    int mFaceId = 0;
    std::vector<SnakeSkinItemData> mFaceList;
    std::vector<SnakeSkinItemData> mSkinList;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("mSkinId", r.mSkinId);
        member("mFaceId", r.mFaceId);
        member("mFaceList", r.mFaceList);
        member("mSkinList", r.mSkinList);
    }
};

// Declared by the oldest saves; nothing reads or writes it.
struct OldPlayerSnakeData {
    std::vector<int> SnakeBodyColorList;

    template <class Self, class Member>
    static void Members(Self& r, Member&& member) {
        member("SnakeBodyColorList", r.SnakeBodyColorList);
    }
};

}  // namespace qk::main
