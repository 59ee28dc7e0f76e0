// The player service: the player record, the settings switches and the power-up levels it owns and
// saves, and the lookups the battle and the screens make through it (food, map, body sprites, camera).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/data/GameMode.h"
#include "game/data/records/GMUserData.h"
#include "game/data/records/SettingData.h"
#include "game/progression/PlayerSettingTypes.h"
#include "game/sdk/LanguageType.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/device/SystemLanguage.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Camera;
class Image;
}

namespace qk::main {

class QKFoodInfo;
class QKMapItemInfo;

// Main thread only. Screens read userData, settingData and buffData directly and change them only
// through the operations here; every changing operation writes its record to the settings store before
// it returns ("saves"). The three records are defaults until InitData has run (once per start-up).
// Table rows handed out (food, map) belong to the registered data-table component, which lives for the
// run; the caches of them are dropped by InitData.
class PlayerService : public Singleton<PlayerService> {
public:
    static constexpr int MaxSurvivalPlayTimes = 3;
    static constexpr int MaxBuffLevel = 10;
    static constexpr std::int64_t RegainDelayMillis = 2 * 60 * 60 * 1000;  // next free wheel spin, slots ticket
    static constexpr int CoinGoodsId = 11001;
    static constexpr int SlotsTicketGoodsId = 11002;
    static constexpr int WheelSpinGoodsId = 11003;
    static constexpr const char* BodyAtlasName = "Snake_Body";
    static constexpr int BodyAtlasParamId = 1001;  // parameter row: non-empty loads the body-colour atlas

    // Public so that tests can make their own; the game uses Instance().
    PlayerService() = default;

    GMUserData userData;       // the player record ("UsetData")
    SettingData settingData;   // the settings screen's switches ("SettingData")
    BuffData buffData;         // the power-ups' upgrade levels ("BuffData")
    int PlayerEntityID = -1;   // entity id of the player's snake
    static inline bool IsShowQK = false;  // the settings screen's developer panel was unlocked this run
    bool mStartGuide = false;  // set by the first-battle tutorial when it opens
    float TimeMark = 0.0f;     // unscaled engine seconds of the last day-play-time sample

    // ---- Start-up.
    // Starts loading the body-colour atlas when parameter row 1001 is not empty; the atlas arrives on a
    // later frame. A failed load is logged and leaves every body sprite missing.
    void LoadBodySprite();
    // Loads the three records (new ones for missing or unreadable keys, the unreadable text kept aside),
    // repairs and migrates a returning player's record, cuts the slots tickets back, saves; then the red
    // dots and the showcase camera.
    void InitData();
    // True once InitData has loaded or made the records.
    bool HasRecords() const { return m_HasRecords; }
    // Each writes its record under its key in the registered settings component; an error is logged
    // (and nothing written) without one.
    void SaveUserData();
    void SaveSettingData();
    void SaveBuffData();

    // ---- Player record.
    // Adds experience; at 2 x level the level rises by one (at most one per call), the surplus staying.
    void AddExp(int exp);
    // Stores (and saves) only a score above the best.
    void SetBestScore(int Score);
    void SaveGamesTime(double Seconds);
    // The counters of the player record stop at the largest int (as every saved counter does).
    void AddKill();
    void AddGamesPlayed();
    void AddTimeLimitGamesPlayed();
    void AddSurvivalGamesPlayed();
    void AddTeamGamesPlayed();
    void AddSpeedGamesPlayed();
    void SetLastGameMode(int mode);
    // One more sign-in day, stamped now, counted in the statistics (kind 13), saved: true. False, changing
    // nothing, when the last sign-in falls on today (game-clock date): one sign-in a day.
    bool SignIn();
    // Whether the first gift pack can still be taken: it has not been bought yet (mBuyFirstChargeNums).
    bool IsFirstGiftAvailable() const { return userData.mBuyFirstChargeNums <= 0; }
    // Marks the first gift pack as taken for good and saves.
    void TakeFirstGift();
    void SetNoviceGuide(bool state);
    bool GetNoviceGuide() const { return userData.isNoviceGuide; }
    void CompleteGuide();
    void BoxGuideFinish();
    void ShopGuideFinish();
    void SetChristmasState(bool state);
    // Whether the shop's free gift was taken today (game-clock date).
    bool IsGetFreeGift() const;
    // Stamps the free gift unless it was taken today.
    void GetFreeGift();
    // Adds wheel spins; when num > 0 the next free spin comes RegainDelayMillis from now (saved).
    void AddLuckWheelTimes(int num);
    // time: game-clock ms at which the wheel's ad cooldown ends.
    void ShowLuckWheelTime(std::int64_t time);
    // Adds slots tickets; when times < 0 a ticket comes back RegainDelayMillis from now (saved).
    void AddSlotsPlayTimes(int times);
    void UseFirstPlayTimes();
    // Clamped to 0..MaxSurvivalPlayTimes.
    void AddSurvivalPlayTimes(int times);
    // Once the network time is known: with 2 plays or fewer and no refill today, back to 3 plays.
    void SurvivalPlayTimesRefresh();
    // One more showing of the rating prompt; from the third on it is done. num is not used.
    void AddGradeTime(int num);
    void ChangeGradeState(bool state);
    void ChangeName(std::string_view name);
    void ChangeIcon(std::string_view icon);
    // The name, or the localised text "5022" while it is empty.
    std::string GetName() const;
    const std::string& GetPlayerId() const { return userData.userId; }
    int GetBestScore() const { return userData.mBestScore; }
    int GetSignInDays() const { return userData.mSignInDay; }
    bool AllowShowAd() const { return m_HasRecords && userData.mGamesPlayed > 0; }
    // The single running task: none (0) until the tutorial is done, then a random task row id (not 12).
    void RandomTask();
    void CompleteCurrentTask();
    void UpdateLevelUpReward(int level);
    void SetLastTaskUpdateTime(std::string_view time);
    void SetABTestValue(std::string_view value);
    void SetLastBoxRewardTime(std::int64_t time);
    void AddDiamond(int diamond);
    // Online-time bookkeeping; nothing before InitData. SetOnlineTime also needs the network time.
    void SetOnlineTime();
    void SetOfflineTime();
    // Adds the unscaled seconds since TimeMark to the day's play time and moves the mark; no save.
    void SetDayPlayTime();

    // ---- Food and map.
    // A food id for a spawner: the running event's range in the event mode, else a random row of the
    // player's food set. 0 (logged once per set) when the set has no rows.
    int GetFoodId();
    // The same rule for the mode and running event (0: none) given.
    int GetFoodId(GameMode mode, int showActivityId);
    // The food rows of the player's food set, in table order; rebuilt when the set changed.
    const std::vector<const QKFoodInfo*>& CurrFood();
    const std::vector<const QKFoodInfo*>& FoodInfoArray();
    // Null when absent.
    const QKFoodInfo* GetFoodInfo(int id);
    // The ground sprite of the current battle's map (the map table's own text, held while the tables are).
    const std::string& GetMapName();
    // The map id a battle of that mode shows while that event runs: events fix the event mode's map,
    // otherwise the player's chosen map.
    int GetBattleMapId(GameMode mode, int showActivityId) const;
    // The ground sprite of map id, or of the first map row when none has the id; empty (logged) without
    // map rows.
    const std::string& GetMapName(int id);
    // Null when absent.
    const QKMapItemInfo* GetMapInfo(int id);

    // ---- Body sprites and the showcase camera.
    // The sprite of body colour id, looked up once in the atlas; null (logged) while the atlas or the
    // sprite is missing. The pointer stays valid for the service's life.
    const engine::Sprite* GetBodySprite(int id);
    // The body-colour atlas (BodyAtlasName, UI atlases) has arrived; until then GetBodySprite answers none.
    bool HasBodySprites() const { return mBodySpriteAltas.has_value(); }
    // The remote picture at `path` on the image (through the UI helper's download cache; the atlas
    // sprite `defaultSprite` of `defaultAltas` when it gives none), and the image enabled. Each picture
    // that arrives is kept under its address, the first one kept.
    void GetNetSprite(const std::string& path, engine::Image* image, std::string_view defaultAltas,
                      std::string_view defaultSprite);
    // The remote pictures GetNetSprite got, by address.
    const std::map<std::string, engine::Sprite, std::less<>>& NetSprites() const { return mNetSprite; }
    // Null when the scene has no "ModelCamera" (or it was destroyed).
    engine::Camera* ModelCamera() const;
    // Finds the active scene's object "ModelCamera", keeps its camera and deactivates the object.
    void InitModelCamera();
    // Clears the camera's target texture, deactivates it and moves it to the world origin.
    void HideModelCamera();

    // ---- Per-battle flags (the live ranking's place animations, the first-kill and top-ten tips).
    void InitRankgData();
    // For places 1, 3, 5, 10 whether its animation was shown; true for any other place.
    bool GetAnimState(int grade) const;
    // Sets the flag of place 1, 3, 5 or 10; other places change nothing.
    void ChangeState(int grade, bool state);
    // Once per battle: the achievement tip 2121 on notification 6004.
    void ShowFirstKill();
    // Once per battle: the top-ten bottom hint and the achievement tip 2123.
    void ShowPlayerTopTen();

    // number kept to length significant digits (rounded half away from zero); length <= 0 keeps every
    // digit. Results beyond the int range are clamped.
    static int SignificantNumber(int number, int length);

    // ---- Settings screen.
    // Flips one switch, sends its analytics and saves settingData (also for a value outside the list).
    void SetSettingNodeToggle(SettingType type);
    // Row index of the settings screen: 0 music on, 1 sounds on, 2 interface, 3 overlay, 4 joystick,
    // 5 vibration on; false for any other index.
    bool GetSettingToggleByIndex(int index) const;
    bool GetFoodToggleByIndex(int index) const { return index == userData.mFoodType; }
    void SetFoodType(FoodType foodType);
    // Announces the change with MapChangeEventArgs.
    void SetMapID(int id);
    // The language a new player starts in for the device's language: the languages the game offers by
    // name, simplified Chinese for plain Chinese, English for every other one.
    static LanguageType FirstRunLanguage(engine::SystemLanguage deviceLanguage);

    // ---- Power-up levels.
    // One level up to MaxBuffLevel (counted in the statistics, kind 7, while below it), saved, with a
    // tip of the new extra time; nothing for an id without an entry. type (1 coins, 2 ad) only goes to
    // analytics.
    void AddBuffId(int id, int type);
    // Extra seconds of power-up id at its level: the upgrade row of the level (10 at most); 0 at level 0,
    // without an entry, or (logged) without the upgrade row.
    int GetBuffIncreaseByPropID(int id) const;
    // The first entry of power-up id itself, shared with AddBuffId: the upgrade rows keep it and read
    // its level live. It keeps its address while entries are added; null without one.
    BuffVO* GetBuffByPropId(int id);
    const BuffVO* GetBuffByPropId(int id) const;
    // The statistics store seeds its power-up counter with this.
    int GetSkillLevel() const { return 0; }

private:
    void LoadUserData();
    void RepairReturningPlayer();
    void CreateNewPlayer();
    void LoadSettingData();
    void LoadBuffData();
    void ClearTableCaches();
    // Sets one field of the player record and saves.
    template <class Field, class Value>
    void StoreUserField(Field GMUserData::*field, Value&& value);
    // Raises one counter of the player record by one, saturating, and saves.
    void CountOneMore(int GMUserData::*counter);
    void OnBodyAtlasLoaded(const engine::SpriteAtlas* atlas);

    bool m_HasRecords = false;
    std::vector<const QKMapItemInfo*> mapInfos;
    std::vector<const QKFoodInfo*> m_FoodInfoArray;
    std::vector<const QKFoodInfo*> m_CurrFood;
    int mFoodType = 0;  // the food set m_CurrFood was built for
    std::optional<int> m_ReportedEmptyFoodType;  // the set whose missing rows were last logged
    bool isTopTen = false;
    bool mIsTenTh = false;
    bool mIsFifth = false;
    bool mIsThird = false;
    bool mIsFirst = false;
    bool mFirestKill = false;
    std::optional<engine::SpriteAtlas> mBodySpriteAltas;  // a copy: its sprites draw nothing once unloaded
    std::map<int, engine::Sprite> mBodySprite;            // by colour id; entries are never removed
    std::map<std::string, engine::Sprite, std::less<>> mNetSprite;  // by address; entries are never removed
    engine::Ref<engine::Camera> mModelCamera;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);  // held weakly by the atlas load
};

}  // namespace qk::main
