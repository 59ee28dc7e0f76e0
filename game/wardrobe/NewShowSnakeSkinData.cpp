// The look contract of a skin: a custom skin wears its own colours and the player's face; a table skin
// wears its row's colours, and its own head and tail when the row has them.
#include "game/wardrobe/NewShowSnakeSkinData.h"

#include <utility>

#include "game/data/tables/QKSkinInfo.h"
#include "game/wardrobe/SkinService.h"

namespace qk::main {

NewShowSnakeSkinData NewShowSnakeSkinData::ForTableSkin(int id, int pieces, std::int64_t useTime) {
    NewShowSnakeSkinData data;
    data.Id = id;
    data.UseTime = useTime;
    data.mCurrUnlockNum = pieces;
    return data;
}

NewShowSnakeSkinData NewShowSnakeSkinData::ForCustomSkin(int id, std::vector<int> colours) {
    NewShowSnakeSkinData data = ForTableSkin(id, static_cast<int>(Owned), Owned);
    data.ColorList = std::move(colours);
    return data;
}

const QKSkinInfo* NewShowSnakeSkinData::SkinInfo() const {
    return IsCustomSkin() ? nullptr : SkinService::Instance().GetSkinInfoById(Id);
}

std::vector<int> NewShowSnakeSkinData::GetColorList() const {
    if (IsCustomSkin()) return ColorList;
    const QKSkinInfo* row = SkinInfo();
    return row ? row->IconAsset() : std::vector<int>{};
}

int NewShowSnakeSkinData::GetExpressionId() const {
    const QKSkinInfo* row = SkinInfo();
    if (row && row->ExpressionID() > 0) return row->ExpressionID();
    return SkinService::Instance().SnakeSkinData().mFaceId;
}

bool NewShowSnakeSkinData::HasHead() const {
    const QKSkinInfo* row = SkinInfo();
    return row && row->ExpressionID() > 0;
}

bool NewShowSnakeSkinData::HasTail() const {
    const QKSkinInfo* row = SkinInfo();
    return row && row->HasTail();
}

}  // namespace qk::main
