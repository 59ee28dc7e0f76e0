// The look of one skin, from which every snake dresses (body colours, animated head, animated tail);
// the skin service keeps one per skin id in memory, next to the saved record it is built from.
#pragma once

#include <cstdint>
#include <vector>

namespace qk::main {

class QKSkinInfo;

// A plain value: it holds ids and numbers only, so a copy never dangles. The skin row and the worn
// face are looked up through SkinService on every call.
struct NewShowSnakeSkinData {
    static constexpr std::int64_t Owned = -1;  // UseTime and mCurrUnlockNum of an owned skin

    int Id = 0;                  // skin id; 0 and below a custom colour skin
    std::vector<int> ColorList;  // custom skins only: the colours stored with the skin, head first
    std::int64_t UseTime = 0;    // Owned; else the trial end (clock ms, in the past once over); 0 never tried
    int mCurrUnlockNum = 0;      // pieces gathered, or Owned

    // A table skin's look with its pieces and trial end.
    static NewShowSnakeSkinData ForTableSkin(int id, int pieces, std::int64_t useTime);
    // A custom colour skin's look: always owned.
    static NewShowSnakeSkinData ForCustomSkin(int id, std::vector<int> colours);

    bool IsCustomSkin() const { return Id <= 0; }
    // The skin's row; null for a custom skin and for an id the skin table does not have.
    const QKSkinInfo* SkinInfo() const;
    // A custom skin's stored colours; a table skin's IconAsset as a fresh copy (empty without a row).
    std::vector<int> GetColorList() const;
    // The skin's own expression when it has an animated head, else the worn face.
    int GetExpressionId() const;
    // The skin has its own animated head: the snake hides the static eyes and mouth.
    bool HasHead() const;
    bool HasTail() const;
};

}  // namespace qk::main
