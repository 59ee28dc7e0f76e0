// The cosmetics beside table skins: custom colour skins composed from body colours, faces, the static
// eyes and mouth, single reactions and the reaction groups earned with coins or rewarded ads.
#include "game/wardrobe/SkinService.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "framework/core/QKDebug.h"
#include "framework/core/Saturating.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "game/data/tables/QKStaticFaceInfo.h"
#include "game/progression/QKPlayerDataManager.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

using Keys = Constant::Notification;

// Composes custom skins in the scratch list TempSkin and keeps the faces, eyes, mouth, reactions
// and reaction groups the player wears or earns. A custom skin takes shape by opening the page,
// adding or removing colours and checking price and novelty; the list then becomes a record, a
// look and the worn skin. Wearing an item changes the shared record from SnakeSkinData, saves it
// and queues a notice. Reaction group progress lives in its own dictionary and is saved
// separately.
constexpr int FacesDataType = 8;  // statistics counters of owned faces

}  // namespace

void SkinService::ShowCustomizeSkin() {
    TempSkin.assign(1, CustomizeStartColor);
    mShowSkinId = DefaultSkinId;
}

bool SkinService::AddCustomizeSkin(int color) {
    if (static_cast<int>(TempSkin.size()) >= CustomizeColorLimit) return false;
    TempSkin.push_back(color);
    Notify(Keys::CustomizeSkin);
    return true;
}

void SkinService::RemoveCustomizeSkin() {
    if (TempSkin.size() <= 1) return;
    TempSkin.pop_back();
    Notify(Keys::CustomizeSkin);
}

int SkinService::GetCalculatePrice() const {
    // The empty case is tested first because size() - 1 is unsigned and would wrap round at zero.
    // Four colours cost 50 * 3 = 150, and a single one is free.
    return TempSkin.empty() ? 0 : CustomizeColorPrice * static_cast<int>(TempSkin.size() - 1);
}

bool SkinService::AllowBuyCustomize() {
    // Comparing with the first colour is enough, because a list with two different colours must
    // hold one that differs from its front: 20, 20, 5 passes and 20, 20, 20 does not. An empty
    // list never reaches the front() call.
    const bool twoColours = std::any_of(TempSkin.begin(), TempSkin.end(),
                                        [this](int colour) { return colour != TempSkin.front(); });
    return twoColours && !HasCustomizeSkin();
}

bool SkinService::HasCustomizeSkin() {
    const std::vector<CustomizeSkinData>& skins = SnakeSkinData().mCustomizeSkinList;
    // Lists match only with the same colours in the same order and number, so 20, 5 and 5, 20
    // count as two skins.
    const bool owned = std::any_of(skins.begin(), skins.end(),
                                   [this](const CustomizeSkinData& skin) { return skin.mColorList == TempSkin; });
    if (owned) QKDebug::Log("已经拥有该皮肤");
    return owned;
}

int SkinService::GetCostomizeId() {
    // Starting from 0 and subtracting one keeps custom ids negative, apart from the table ids,
    // which HasSkinById relies on. With -1 and -3 stored the next id is -4; with none it is -1.
    int lowest = 0;
    for (const CustomizeSkinData& skin : SnakeSkinData().mCustomizeSkinList) lowest = std::min(lowest, skin.mId);
    return lowest - 1;
}

void SkinService::AddCustonizeSkin([[maybe_unused]] bool change) {
    NewSnakeSkinData& record = SnakeSkinData();
    const int id = GetCostomizeId();
    record.mCustomizeSkinList.push_back(CustomizeSkinData{id, TempSkin});
    ChangeHomeSnake(id);
    m_ShowSnakeSkinDict.Set(id, NewShowSnakeSkinData::ForCustomSkin(id, TempSkin));
    SaveSkinData();
    // Has to come after the record and the look are made, because it resets TempSkin, which both
    // take their colours from.
    RefreshShowData();
    Notify(Keys::BuySkin);
}

void SkinService::AddFace(int faceId) {
    std::vector<int>& owned = SnakeSkinData().mFaceList;
    if (std::find(owned.begin(), owned.end(), faceId) != owned.end()) return;
    owned.push_back(faceId);
    QKPlayerDataManager::Instance().AddValue(FacesDataType, 1);
}

void SkinService::BuyFace(int faceId, bool change) {
    AddFace(faceId);
    if (change) {
        SnakeSkinData().mFaceId = faceId;
        Notify(Keys::ResetHomeSnake);
    }
    SaveSkinData();
}

void SkinService::UseFace(int faceId) {
    NewSnakeSkinData& record = SnakeSkinData();
    if (record.mFaceId == faceId) return;
    if (!HasFaceById(faceId)) {
        engine::Log::Warning("SkinService.UseFace: face " + std::to_string(faceId) + " is not owned; the worn face stays.");
        return;
    }
    record.mFaceId = faceId;
    Notify(Keys::ResetHomeSnake);
    SaveSkinData();
}

bool SkinService::HasFaceById(int faceId) {
    const std::vector<int>& owned = SnakeSkinData().mFaceList;
    return std::find(owned.begin(), owned.end(), faceId) != owned.end();
}

void SkinService::UsePart(const QKStaticFaceInfo& row) {
    std::vector<int>& parts = SnakeSkinData().mPartList;
    const int part = row.Part();
    assert(parts.size() == 2 && "the record holds exactly two parts once built");
    // The assert disappears in builds with NDEBUG, so this test is what guards the index there.
    // Negative values are caught before the cast, which would turn -1 into a huge unsigned number.
    if (part < 0 || static_cast<std::size_t>(part) >= parts.size()) {
        engine::Log::Error("SkinService.UsePart: face part row " + std::to_string(row.Id()) + " has Part " +
                           std::to_string(part) + ", neither eyes (0) nor mouth (1); nothing is worn.");
        return;
    }
    if (parts[static_cast<std::size_t>(part)] == row.Id()) return;
    parts[static_cast<std::size_t>(part)] = row.Id();
    SaveSkinData();
    Notify(Keys::UseDecorate, row.Id());
}

void SkinService::UseReaction(int reactionId) {
    NewSnakeSkinData& record = SnakeSkinData();
    if (record.mReaction == reactionId) return;
    record.mReaction = reactionId;
    SaveSkinData();
    Notify(Keys::UseDecorate, reactionId);
}

bool SkinService::IsBuyReactionGroup(int groupId) const {
    const ReactionGroupData* state = m_ReactionGroupDatas.Find(groupId);
    return state && state->State == 1;
}

int SkinService::GetReactionGroupValue(int groupId) const {
    const ReactionGroupData* state = m_ReactionGroupDatas.Find(groupId);
    return state ? state->Value : 0;
}

void SkinService::AddReactionGroupValue(int groupId, int value) {
    ReactionGroupData* state = m_ReactionGroupDatas.Find(groupId);
    if (!state) return;
    state->Value = SaturatingAdd(state->Value, value);
    const QKReactionGroupInfo* row = GameTables::Find<QKReactionGroupInfo>(groupId);
    // With Cost 5 and 3 stored, adding 2 reaches 5 and sets State to 1, which IsBuyReactionGroup
    // reads. Nothing here sets it back. Without a table row the progress is still kept and saved,
    // but the group is not marked as owned.
    if (row && state->Value >= row->Cost()) state->State = 1;
    SaveReactionGroupData();
}

void SkinService::UseReactionGroup(int groupId) {
    NewSnakeSkinData& record = SnakeSkinData();
    if (record.mReactionGroupId == groupId) return;
    record.mReactionGroupId = groupId;
    SaveSkinData();
    Notify(Keys::UseDecorate, groupId);
}

int SkinService::RandomReaction() const { return GameTables::RandomRowId<QKReactionGroupInfo>(1); }

std::string SkinService::GetModelPrefabPath(std::string_view name) {
    return "Assets/GameMain/QKResources/Entity/Head/" + std::string(name) + ".prefab";
}

}  // namespace qk::main
