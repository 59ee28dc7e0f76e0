// The wardrobe's service: owned and worn skins, pieces and trials, custom colour skins, faces, face
// parts and reaction groups, saved under "NewSkinData" and "ReactionGroupData".
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/data/records/WardrobeRecords.h"
#include "game/wardrobe/NewShowSnakeSkinData.h"
#include "game/wardrobe/ReactionSpineLoader.h"
#include "runtime/timer/TimerHandle.h"
#include "runtime/timer/TimerOwner.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace timer {
class TimerScheduler;
}

namespace qk::main {

class QKFaceInfo;
class QKReactionGroupInfo;
class QKSkinInfo;
class QKStaticFaceInfo;

// Skin id -> look, in the order the looks were added (the skin page keeps that order in its groups).
using ShowSnakeSkinDictionary = appfw::SerializableDictionary<int, NewShowSnakeSkinData>;

// Main thread only. Tables come from GameEntryBase::DataTable, the store is GameEntryBase::Setting, the
// trial timer runs on GameEntryBase::Timer; notices go out queued on the wardrobe channel (6006). Every
// change is saved before the call returns, except the scratch colours (never saved) and the return to
// skin 1 when a trial ends (written by the next SaveSkinData).
class SkinService : public Singleton<SkinService> {
public:
    static constexpr int DefaultSkinId = 1;           // worn again when a trial ends
    static constexpr int CustomizeStartColor = 20;    // the first body colour of a new custom skin
    static constexpr int CustomizeColorPrice = 50;    // coins for each colour after the first
    // Scratch colours beyond the showcase snake's drawn parts (head, 14 segments, tail) would never show.
    static constexpr int DefaultCustomizeColorLimit = 16;
    static constexpr long long TrialMillis = 12LL * 60 * 60 * 1000;
    // House-ad install reward and questionnaire reward: the skin, or these coins when it is owned.
    static constexpr int SpecialRewardSkinId = 90;
    static constexpr int SpecialRewardGold = 10000;
    static constexpr int QuestionnaireSkinId = 99;
    static constexpr int QuestionnaireGold = 10000;

    int mShowSkinId = 0;         // the skin previewed in the wardrobe
    int mSelectFaceId = 0;       // the face previewed on the face page
    std::vector<int> TempSkin;   // the colours of the custom skin being composed, head first
    int CustomizeColorLimit = DefaultCustomizeColorLimit;  // TempSkin never grows past it

    // ---- Record, looks and tables ----

    // Start-up: builds the record and the looks, folds in the legacy keys, loads the reaction groups,
    // resets the preview, saves both records and takes the installed reaction templates.
    void Init();
    // Forgets the record, the looks, the reaction groups, the preview and the trial timer, as at
    // creation; the next read builds them again from the store (a restored save, a fresh test).
    void Reset();
    // Builds the record when none is held (stored, or new, then the legacy keys folded in), rebuilds the
    // looks, repairs the worn parts and saves.
    void InintSnakeSkinData();
    // Writes "NewSkinData", then "ReactionGroupData" when it has entries.
    void SaveSkinData();
    // The player's saved wardrobe, built on first use. Callers read it; changes go through this class.
    NewSnakeSkinData& SnakeSkinData();
    const ShowSnakeSkinDictionary& ShowSnakeSkinDict();
    // The skin's look; null, with a log line, for an id without one. Good until the looks next change.
    const NewShowSnakeSkinData* GetSkinDataById(int skinId);

    // Null for an id the skin table does not have.
    const QKSkinInfo* GetSkinInfoById(int skinId) const;
    // All skin (face) rows in table order; empty without the table.
    std::vector<const QKSkinInfo*> GetSkinInfo() const;
    std::vector<const QKFaceInfo*> GetFaceInfo() const;
    const QKFaceInfo* GetFaceInfoById(int faceId) const;

    // Reads "ReactionGroupData" and adds a state for every group row without one.
    void LoadReactionGroupData();
    void InitReactionGroup() { LoadReactionGroupData(); }
    // Writes "ReactionGroupData" when it holds an entry.
    void SaveReactionGroupData();
    // The preview back to the worn skin, the scratch colours back to the start colour.
    void RefreshShowData();

    // ---- Skins: ownership, use, pieces and trials ----

    // Grants a table skin (source: 1 coins, 3 gift offer, 4 a reward; the grant is the same); wear puts
    // it on and announces "BuySkin".
    void AddSkin(int skinId, int source, bool wear);
    // Wears the skin ("ResetHomeSnake") when it is not worn already; does not save.
    void ChangeHomeSnake(int skinId);
    // Drops the skin's pieces record, if any; does not save.
    void RemoveUnlockSkin(int skinId);
    // Adds pieces; with changeSkin a trial-capable skin starts a 12-hour trial; enough pieces own the
    // skin. Announces "TryUseStart" with whether a trial started or the skin became owned.
    void RefreshSkinUnLockData(int skinId, int unlockNum, bool changeSkin);
    static bool AllowTryUse(const QKSkinInfo& row);
    // The cost type the pages show: CostType below 4, else 2.
    static int GetCostType(const QKSkinInfo& row);
    // Ends trials that are over (skin 1 goes on, "TryUseFinish") and arms the timer for the next end.
    void CheckSkinState();
    // A table skin (above 0) in the owned list, or a custom skin with that id.
    bool HasSkinById(int skinId);
    // Previews the skin ("SelectSkin") and records that its "new" mark was seen.
    void SelectSkin(int skinId);
    void AddSnakeSkinCheck(int skinId);
    bool GetSnakeSkinCheck(int skinId);
    // An owned table skin, a custom skin, or a skin whose trial runs.
    bool CanWearSkin(int skinId);
    // Wears the previewed skin when it can be worn (CanWearSkin); anything else is logged and refused.
    void UseSkin();
    // A skin to offer for a trial after a battle; 0 when every candidate is owned.
    int GetTryUseSkin();
    // The skin offered for the score unlock; 0 when every candidate is owned.
    int GetUnlockSkinId();
    // A uniformly random skin row's id (an AI snake's skin); 1 without a skin table.
    int RandomSkinId() const;
    // Owned table skins (faces) minus the default one, never below 0.
    int GetSkinNums();
    int GetFaceNums();

    // ---- Custom colour skins ----

    // The customise page opens: scratch colours [20], the showcase wears skin 1.
    void ShowCustomizeSkin();
    // Appends a scratch colour ("CustomizeSkin"); false, nothing announced, once CustomizeColorLimit is reached.
    bool AddCustomizeSkin(int color);
    // Removes the last scratch colour; the first one always stays.
    void RemoveCustomizeSkin();
    // Coins for the scratch colours: 50 for each after the first.
    int GetCalculatePrice() const;
    // At least two different colours, and no custom skin with exactly these colours yet.
    bool AllowBuyCustomize();
    bool HasCustomizeSkin();
    // One below the lowest custom id so far (and never above -1).
    int GetCostomizeId();
    // Makes a custom skin of the scratch colours and wears it (the argument is not consulted).
    void AddCustonizeSkin(bool change);

    // ---- Faces, face parts, reactions and reaction groups ----

    // Owns the face (statistics: faces); does not save.
    void AddFace(int faceId);
    // Owns the face if needed; change wears it ("ResetHomeSnake"); saves.
    void BuyFace(int faceId, bool change);
    // Wears an owned face; another one is logged and refused.
    void UseFace(int faceId);
    bool HasFaceById(int faceId);
    // Wears an eyes row (column Part = 0) or a mouth row (Part = 1); "UseDecorate" with the row id.
    void UsePart(const QKStaticFaceInfo& row);
    void UseReaction(int reactionId);
    bool IsBuyReactionGroup(int groupId) const;
    int GetReactionGroupValue(int groupId) const;
    // Adds progress and saves it; the group is owned once it reaches the row's Cost. Coins spent just
    // before are written in the same flush, so a purchase is never charged without its progress.
    void AddReactionGroupValue(int groupId, int value);
    void UseReactionGroup(int groupId);
    const ReactionGroupDictionary& ReactionGroupDatas() const { return m_ReactionGroupDatas; }
    // A uniformly random reaction-group row's id (an AI snake's group); 1 without the table.
    int RandomReaction() const;
    // The asset path of a reaction or head template by its name.
    static std::string GetModelPrefabPath(std::string_view name);

    // ---- Reaction animations ----

    // Where the reaction templates come from; Init takes the installed one (ReactionTemplateSource). Without one, requests are
    // logged and dropped. Replacing the source forgets the loaded templates and the pools.
    void SetReactionSource(ReactionTemplateSource* source);
    // An instance of reaction group id's animation under tf, to callback (type1 a SpineType, type2 an
    // ExpressionType). A group without a row does nothing; a failed or destroyed template calls failedCall.
    void LoadReactionSpine(engine::Transform& tf, int id, int type1, int type2, ReactionSpineLoader::Callback callback,
                           bool uiPrefab, std::function<void()> failedCall);
    // Takes a free instance of the path or makes one and hands it over; used once the template is loaded.
    void GetReactionNew(engine::Transform& tf, int id, int type1, int type2, const std::string& path,
                        ReactionSpineLoader::Callback callback, bool uiPrefab);
    // Gives a reaction instance back to its pool; null or one the loader did not lend: nothing.
    void Unspawn(engine::GameObject* item);
    ReactionSpineLoader* ReactionLoader() { return m_ReactionLoader.get(); }

private:
    NewSnakeSkinData MakeNewRecord() const;
    // A worn face without a face row goes back to the first free face (owned), so the face page never
    // prices the previewed face from another row.
    void FixWornFace();
    void LoadOrMakeRecord();
    void RebuildShowData();
    // The skin's look, added as a locked table skin when absent.
    NewShowSnakeSkinData& ShowDataOf(int skinId);
    NewSnakeSkinItemData* FindUnlockRecord(int skinId);
    // Appends a table skin to the owned list (statistics: skins) unless it is owned.
    void OwnSkin(int skinId);
    // Queued on the wardrobe channel (6006).
    void Notify(std::string_view key, std::any payload = {});
    void ArmTrialTimer(float seconds);
    void CancelTrialTimer();

    void ReleaseIdleReactions();
    void CancelReleaseTimer();

    std::optional<NewSnakeSkinData> m_SnakeSkinData;
    std::unique_ptr<ReactionSpineLoader> m_ReactionLoader;
    timer::TimerScheduler* m_ReleaseTimerScheduler = nullptr;  // where m_ReleaseTimer runs
    timer::TimerHandle m_ReleaseTimer;
    ShowSnakeSkinDictionary m_ShowSnakeSkinDict;
    ReactionGroupDictionary m_ReactionGroupDatas;
    timer::TimerScheduler* m_TrialTimerScheduler = nullptr;  // where m_SkinFinishTimer runs
    timer::TimerHandle m_SkinFinishTimer;
    timer::TimerOwnerToken m_TimerOwner;  // the trial timer dies with the service
};

}  // namespace qk::main
