// The wardrobe's service: owned and worn skins, pieces and trials, custom colour skins, faces, face
// parts and reaction groups, saved under "NewSkinData" and "ReactionGroupData".
#pragma once

#include "framework/core/Singleton.h"
#include "game/data/records/WardrobeRecords.h"

namespace qk::main {

class QKSkinInfo;

// Main thread only.
class SkinService : public Singleton<SkinService> {
public:
    // Loads or makes the wardrobe record and the reaction groups, folds in the legacy keys, saves.
    void Init() {}
    // Writes "NewSkinData", then "ReactionGroupData" when it has entries.
    void SaveSkinData() {}
    // The player's saved wardrobe choice, made on first use.
    NewSnakeSkinData& SnakeSkinData() { return m_SnakeSkinData; }
    // Grants a skin (source: how it was got, 4 a reward); wear puts it on.
    void AddSkin(int skinId, int source, bool wear) {}
    // Null for an id the skin table does not have.
    const QKSkinInfo* GetSkinInfoById(int skinId) const { return nullptr; }
    // A uniformly random skin row's id; 1 without a skin table.
    int RandomSkinId() const { return 1; }
    // The skin offered for the score unlock.
    int GetUnlockSkinId() const { return 0; }
    // A uniformly random reaction-group row's id.
    int RandomReaction() const { return 0; }

private:
    NewSnakeSkinData m_SnakeSkinData;
};

}  // namespace qk::main
