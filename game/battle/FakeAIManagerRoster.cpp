// The roster's battles: building the entries, the walls, spawning and rebirth of snakes, survival's
// culling and the lookups the screens make.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKMath.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/BattleTimers.h"
#include "game/battle/EntityShows.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/MapService.h"
#include "game/battle/PlayerEntity.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "game/ui/UIHelper.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {
namespace {

// The player's snake and the AI snakes are shown with this same type id; the entity id and the
// show call tell them apart.
constexpr int kSnakeTypeId = 3001;
// Three teams of kTeamSize. Slot i belongs to team i / kTeamSize + 1, so a larger value here would
// produce team 4 and index past the end of kTeamSkins.
constexpr int kTeamSlots = 15;
constexpr int kTeamSize = 5;
constexpr std::array<int, 3> kTeamSkins{7, 4, 5};  // by team 1..3
constexpr float kBorderScale = 50.0f;
constexpr char kLogColour[] = "FFCC00";

// Upper bounds exclusive.
struct Band {
    int Min = 0;
    int Max = 0;
};
struct RosterBand {
    Band Score;
    Band Ducks;  // event mode only
};

// The score band of AI entry `index` of a roster of `count` whose last `top` entries are the big ones.
RosterBand BandOf(int index, int count, int top) {
    // This test comes first, so the big band wins over the low ones in a short roster: with count
    // 12 and top 5, entries 7 to 11 are big although 7 is below 10.
    if (index >= count - top) return {{100000, 400000}, {100, 200}};
    if (index < 10) return {{200, 300}, {0, 15}};
    if (index < 35) return {{300, 500}, {15, 25}};
    if (index < 70) return {{1000, 10000}, {30, 70}};
    return {{10000, 100000}, {70, 100}};
}

int Draw(Band band) { return QKMath::RandomRange(band.Min, band.Max); }

bool IsSurvival() { return GameService::Instance().CurrentMode() == GameMode::Survival; }

std::string Text(std::size_t count) { return std::to_string(count); }

// The entry with that id, or the end.
template <class List>
auto FindEntry(List& list, int id) {
    return std::find_if(list.begin(), list.end(), [id](const auto& entry) { return entry->ID == id; });
}

// Returns null after logging the caller's name, so each caller has to check the result before it
// shows anything.
appfw::EntityComponent* Entities(const char* operation) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) QKDebug::Error(std::string("FakeAIManager.") + operation + ": no entity component is registered.");
    return entities;
}

}  // namespace

// Builds the roster for the modes without teams. AI entries get ids 0 to Count - 1 and the
// player's entry goes in last under its own entity id. The AI snakes are spawned after OpenRoster
// has placed the player, because their spawn points are measured from the player's head or,
// failing that, from PlayerBornPosition.
void FakeAIManager::Init(const std::function<void()>& act) {
    mFakeAIDataList.clear();
    mFakeAIIdList.clear();
    // Holds name entries by id, and ids start again at 0 in a new roster, so a hold left from the
    // last battle could block a new entry that has the same number.
    m_HeldEntries.clear();
    const bool eventMode = GameService::Instance().CurrentMode() == GameMode::ActivityMode;
    // The upper bound is exclusive, so 3 to 9 entries at the end of the roster are big ones.
    const int top = QKMath::RandomRange(3, 10);
    // The extra place is for the player's entry. A negative Count is raised to 0 first, since
    // converted to size_t it would ask for an enormous buffer.
    mFakeAIDataList.reserve(static_cast<std::size_t>(std::max(Count, 0)) + 1);
    m_FreeIds.reserve(static_cast<std::size_t>(std::max(Count, 0)));
    m_RankScratch.reserve(static_cast<std::size_t>(std::max(Count, 0)) + 1);
    m_HeldEntries.reserve(static_cast<std::size_t>(std::max(Count, kTeamSlots)));
    m_SpareTrails.reserve(static_cast<std::size_t>(std::max(Count, kTeamSlots)));
    for (int i = 0; i < Count; ++i) {
        const RosterBand band = BandOf(i, Count, top);
        std::string name = UIHelper::Instance().GetPlayerNameWithRandom();
        const int skin = SkinService::Instance().RandomSkinId();
        const int score = Draw(band.Score);
        // The duck band is drawn in event mode alone; in the other modes each AI entry simply
        // carries 1.
        const int ducks = eventMode ? Draw(band.Ducks) : 1;
        mFakeAIDataList.push_back(std::make_shared<FakeAIData>(i, std::move(name), score, i + 2, 0, skin, ducks, false));
        // Just the AI ids go into this list. GetFakeData and ReduceAICount draw from it, so
        // neither can pick the player's entry.
        mFakeAIIdList.push_back(i);
    }
    const PlayerService& player = PlayerService::Instance();
    auto playerEntry = std::make_shared<FakeAIData>(player.PlayerEntityID, player.GetName(), PlayerScore, 1, 0, 0, 0, true);
    mFakeAIDataList.push_back(playerEntry);
    // RankNewRoster counts the player as alive whatever IsPlayerDead still says, so the player's
    // new entry gets a place of its own.
    OpenRoster(&FakeAIManager::RankNewRoster, act, playerEntry);
    GenerateNPC(BattleTuning::Instance().AICount);
}

// Builds the team roster of fifteen slots with ids 0 to 14. The player takes the first slot of a
// random team: a draw of 2 gives slot 10, which is team 3. Here the player's entry has its slot
// number as id, not the player's entity id, so look it up by IsPlayer.
void FakeAIManager::InitDict(const std::function<void()>& act) {
    const int playerTeam = QKMath::RandomRange(0, 3);
    mTeamList.clear();
    m_HeldEntries.clear();
    m_HeldEntries.reserve(static_cast<std::size_t>(std::max(Count, kTeamSlots)));
    m_SpareTrails.reserve(static_cast<std::size_t>(std::max(Count, kTeamSlots)));
    std::shared_ptr<FakeAIData> playerEntry;
    for (int i = 0; i < kTeamSlots; ++i) {
        const int team = i / kTeamSize + 1;
        const bool isPlayer = i == kTeamSize * playerTeam;
        std::string name = isPlayer ? PlayerService::Instance().GetName() : UIHelper::Instance().GetPlayerNameWithRandom();
        auto entry = std::make_shared<FakeAIData>(i, std::move(name), 0, team, 0, kTeamSkins[team - 1], 0, isPlayer);
        if (isPlayer) playerEntry = entry;
        mTeamList.push_back(std::move(entry));
    }
    OpenRoster(&FakeAIManager::RefreshTeamRank, act, playerEntry);
    TeamGenerateNPC();
}

// The opening steps both rosters share. Places are computed before act and OnRosterBuilt run, so
// whatever those call can already read them. The map is initialised before the borders and the
// player are shown, and the player comes last so that the callers can then spawn AI snakes around
// it.
void FakeAIManager::OpenRoster(void (FakeAIManager::*refreshPlaces)(), const std::function<void()>& act,
                               const std::shared_ptr<FakeAIData>& playerEntry) {
    // Must come before the refresh, which writes the team's place here in team mode; in the other
    // modes it stays 0.
    GameService::Instance().mTeamRank = 0;
    // ReorderTeamBars works from the previous order, so a new battle needs a fixed start. With all
    // sums at 0 the first refresh turns 0, 1, 2 into 2, 1, 0, because a bar that ties for the
    // highest sum moves to the front.
    m_TeamBarOrder = {0, 1, 2};
    (this->*refreshPlaces)();
    // Calling an empty std::function throws, so act may be left empty only because of this check.
    if (act) act();
    if (OnRosterBuilt) OnRosterBuilt();
    Start = true;
    MapService::Instance().InitGame();
    ShowBorders();
    GeneratePlayer(playerEntry);
}

// A rebirth still waiting on its timer looks its entry up in this list, so after the clear it
// finds nothing and shows no snake.
void FakeAIManager::Dispose() { mFakeAIDataList.clear(); }

void FakeAIManager::StopTrunToFoodIEnumerator() { StopAllSequences(); }

void FakeAIManager::ShowBorders() const {
    // GenerateNPC has the same condition, so when it is false a battle opened by Init has neither
    // walls nor AI snakes.
    if (!PlayerService::Instance().GetNoviceGuide()) return;
    appfw::EntityComponent* entities = Entities("ShowBorders");
    if (!entities) return;
    const BattleTuning& tuning = BattleTuning::Instance();
    const float width = tuning.MapWidth();
    const float height = tuning.MapHeight();
    if (IsSurvival()) {
        BorderRoundEntityData* round = BorderRoundEntityData::Create(-1);
        round->SetPosition({width * 0.5f, height * 0.5f, 0.0f});
        round->SetScale(kBorderScale);
        EntityExtension::ShowBorderRoundEntity(*entities, round);
        return;
    }
    // Position is the midpoint of a map edge. Degrees turns the x axis to point out of the map: 0
    // for the right edge, 90 for the top, 180 for the left, -90 for the bottom. ReduceDirection is
    // -1 for the edges at coordinate 0 and 1 for the far ones.
    struct Wall {
        bool Horizontal;
        int ReduceDirection;
        engine::Vector3 Position;
        float Degrees;
    };
    const std::array<Wall, 4> walls{{{false, -1, {0.0f, height * 0.5f, 0.0f}, 180.0f},
                                     {true, 1, {width * 0.5f, height, 0.0f}, 90.0f},
                                     {false, 1, {width, height * 0.5f, 0.0f}, 0.0f},
                                     {true, -1, {width * 0.5f, 0.0f, 0.0f}, -90.0f}}};
    for (const Wall& wall : walls) {
        BorderEntityData* data = BorderEntityData::Create(wall.Horizontal, wall.ReduceDirection);
        data->SetPosition(wall.Position);
        data->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, wall.Degrees));
        data->SetScale(kBorderScale);
        EntityExtension::ShowBorderEntity(*entities, data);
    }
}

// Used both for the opening of a battle and for a revive. It picks a new birthplace, copies the
// carried PlayerScore and PlayerDuck into the entry, shows the snake and then zeroes the carried
// values. The early returns leave those values and PlayerBornPosition as they were.
void FakeAIManager::GeneratePlayer(const std::shared_ptr<FakeAIData>& data) {
    if (!data) {
        QKDebug::Error("FakeAIManager.GeneratePlayer: no player entry; the player's snake is not shown.");
        return;
    }
    appfw::EntityComponent* entities = Entities("GeneratePlayer");
    if (!entities) return;
    const int entityId = PlayerService::Instance().PlayerEntityID;
    // The player keeps one entity id throughout, so a second request during loading would show the
    // same id twice.
    if (entities->IsLoadingEntity(entityId)) return;
    // A dead snake stays shown through its death sequence; a revive that comes sooner takes its place
    // instead of being lost.
    if (PlayerEntity* shown = GameService::Instance().Player.Get()) {
        if (!shown->IsDead()) return;
        entities->HideEntity(*shown);
    }
    const BattleTuning& tuning = BattleTuning::Instance();
    // Keeps two tiles clear of each edge and cuts the result to a whole number. With tiles of 10
    // units and 50 of them the range is 20 to 480.
    const auto inside = [](float tile, int tiles) {
        return std::trunc(engine::Random::Range(2.0f * tile, static_cast<float>(tiles - 2) * tile));
    };
    const float x = inside(tuning.MapXScale, tuning.MapHorizontalCount);
    const float y = inside(tuning.MapYScale, tuning.MapVerticalCount);
    // Stored in a member because GetAISpawnPos and GetAIRebornPos fall back on it when the player
    // has no head to measure from.
    PlayerBornPosition = engine::Vector3(x, y, 0.0f);
    // Survival's circle leaves the square's corners outside: a place there would die on its first frame.
    // Pulled back into the square along each axis, a point of the circle only comes nearer its centre.
    if (GameService::Instance().CurrentMode() == GameMode::Survival) {
        // With an avoid radius of 0 the nearness test, a strict less-than, can't succeed, so the
        // first argument has no influence on this draw.
        const engine::Vector2 at = GetSurvivalSpawnPos(PlayerBornPosition, 0.0f);
        const auto within = [](float value, float tile, int tiles) {
            // std::clamp needs its low bound not to exceed the high one, so the map must be at
            // least four tiles along each axis.
            return std::trunc(std::clamp(value, 2.0f * tile, static_cast<float>(tiles - 2) * tile));
        };
        PlayerBornPosition = engine::Vector3(within(at.x, tuning.MapXScale, tuning.MapHorizontalCount),
                                             within(at.y, tuning.MapYScale, tuning.MapVerticalCount), 0.0f);
    }
    // The payload is created from this same entry, so the carried values have to be in it before
    // Create is called.
    data->Score = PlayerScore;
    data->ActivityProp1 = PlayerDuck;
    SnakeEntityDataNew* payload = SnakeEntityDataNew::Create(entityId, kSnakeTypeId, data);
    payload->SetPosition(PlayerBornPosition);
    EntityExtension::ShowPlayerEntity(*entities, payload);
    // Carried values serve one birth: unless they are set again before the next revive, that one
    // starts from 0.
    PlayerScore = 0;
    PlayerCoin = 0;
    PlayerKill = 0;
    PlayerDuck = 0;
}

// Prepares a drawn entry for its snake. In survival the score from the roster's bands is replaced
// by one for the current stage; in the other modes the entry keeps the score it has.
void FakeAIManager::TakeForSnake(FakeAIData& entry) const {
    GameService& game = GameService::Instance();
    if (IsSurvival()) {
        entry.Score = GetSurvivalAIScore();
        entry.AIType = game.GetSurvivalRandomAIID();
    } else {
        entry.AIType = game.GetRandomAIID();
    }
}

// Each pass draws an entry, prepares it and shows it. ShowAISnake records a hold on the entry,
// which keeps the next pass from drawing it again while its entity loads or lives. A failed draw
// uses up its pass, so fewer than count snakes may appear.
void FakeAIManager::GenerateNPC(int count) {
    if (!PlayerService::Instance().GetNoviceGuide()) return;
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<FakeAIData> entry = GetFakeData();
        if (!entry) {
            QKDebug::Error("初始化玩家时出现问题 1");
            continue;
        }
        TakeForSnake(*entry);
        ShowAISnake(entry, EntityExtensionBase::GenerateSerialId(GameEntryBase::Entity), GetAISpawnPos());
    }
}

// Team entries are bound to their slots, so there is no draw: each of the fourteen entries besides
// the player's gets its own snake.
void FakeAIManager::TeamGenerateNPC() {
    for (const std::shared_ptr<FakeAIData>& entry : mTeamList) {
        if (entry->IsPlayer) continue;
        entry->AIType = GameService::Instance().GetTeamRandomAIId();
        ShowAISnake(entry, EntityExtensionBase::GenerateSerialId(GameEntryBase::Entity), GetAISpawnPos());
    }
}

// Puts a snake on screen for an entry and keeps the hold record in step. A rebirth has already
// recorded its entity id with Waiting set, so that record is reused; a first spawn or a team
// rebirth adds a new one.
void FakeAIManager::ShowAISnake(const std::shared_ptr<FakeAIData>& entry, int entityId, engine::Vector3 position) {
    const auto held = std::find_if(m_HeldEntries.begin(), m_HeldEntries.end(),
                                   [entityId](const HeldEntry& h) { return h.EntityId == entityId; });
    appfw::EntityComponent* entities = Entities("ShowAISnake");
    if (!entities) {
        // No snake will come, so the hold is dropped and the entry can be drawn again.
        if (held != m_HeldEntries.end()) m_HeldEntries.erase(held);
        return;
    }
    if (held != m_HeldEntries.end()) {
        // From here the hold no longer rests on the delay but on the entity: StillHeld checks
        // whether it is loading or alive.
        held->Waiting = false;
    } else {
        m_HeldEntries.push_back({entry->ID, entityId, false});
    }
    SnakeEntityDataNew* payload = SnakeEntityDataNew::Create(entityId, kSnakeTypeId, entry);
    payload->SetPosition(position);
    EntityExtension::ShowAIEntity(*entities, payload);
}

bool FakeAIManager::IsHeld(int entryId) const {
    return std::any_of(m_HeldEntries.begin(), m_HeldEntries.end(),
                       [this, entryId](const HeldEntry& h) { return h.EntryId == entryId && StillHeld(h); });
}

// An entry is held through three phases: waiting for its rebirth delay, loading, and alive. Once
// the entity is neither loading nor a living snake of that same entry, the hold lapses without
// anyone having to release it.
bool FakeAIManager::StillHeld(const HeldEntry& held) {
    if (held.Waiting) return true;
    if (const appfw::EntityComponent* entities = GameEntryBase::Entity; entities && entities->IsLoadingEntity(held.EntityId))
        return true;
    const auto& snakes = GameService::Instance().mSnakesEntity;
    const auto live = snakes.find(held.EntityId);
    const BaseCharacterEntity* snake = live == snakes.end() ? nullptr : live->second.Get();
    const FakeAIData* roster = snake ? snake->Roster() : nullptr;
    // roster is non-null only when snake is, so the IsDead call can't go through a null pointer.
    return roster && roster->ID == held.EntryId && !snake->IsDead();
}

// Draws a random AI entry that no snake holds. Lapsed holds are removed first, then the free ids
// are collected and one is picked with equal chance. Returns null when none is free or when the
// drawn id has no entry, so callers must check.
std::shared_ptr<FakeAIData> FakeAIManager::GetFakeData() {
    std::erase_if(m_HeldEntries, [](const HeldEntry& h) { return !StillHeld(h); });
    // A member reused as a buffer: clear keeps its capacity, so repeated draws need no new
    // allocation once it is large enough.
    m_FreeIds.clear();
    for (const int id : mFakeAIIdList)
        if (!IsHeld(id)) m_FreeIds.push_back(id);
    if (m_FreeIds.empty()) return nullptr;
    // The upper bound is exclusive and the empty case has returned above, so the index is within
    // the list.
    const int id = m_FreeIds[static_cast<std::size_t>(QKMath::RandomRange(0, static_cast<int>(m_FreeIds.size())))];
    // In survival an id can be drawn once: it leaves the list here, while the entry itself stays
    // in the roster until RebornAI removes it. In the other modes the id remains and the entry can
    // be drawn again after its snake dies.
    if (IsSurvival()) mFakeAIIdList.erase(std::find(mFakeAIIdList.begin(), mFakeAIIdList.end(), id));
    const auto entry = FindEntry(mFakeAIDataList, id);
    if (entry == mFakeAIDataList.end()) {
        QKDebug::Error(">>>>>获取AI数据出现问题,没有找到对应的数据，" + Text(mFakeAIIdList.size()) + "，：" +
                       Text(mFakeAIDataList.size()));
        return nullptr;
    }
    return *entry;
}

// Replaces a dead AI snake after a delay. In survival the dead entry, named by id, leaves the
// roster for good. The replacement is a fresh random draw, so the new snake need not have the dead
// one's name or score.
void FakeAIManager::RebornAI(int id, float time) {
    if (IsSurvival()) {
        const auto dead = FindEntry(mFakeAIDataList, id);
        if (dead != mFakeAIDataList.end()) {
            mFakeAIDataList.erase(dead);
        } else {
            QKDebug::Error("AI死亡时移除数据出现错误,id：" + std::to_string(id) + "，" + Text(mFakeAIDataList.size()));
        }
    }
    const std::shared_ptr<FakeAIData> entry = GetFakeData();
    if (!entry) {
        // In survival the id list only shrinks, so running out of entries is an ordinary end of
        // supply there and is logged as information, not as an error.
        QKDebug::Log("当前数据已不足，不再生成新的AI：" + Text(mFakeAIIdList.size()) + "，" + Text(mFakeAIDataList.size()),
                     kLogColour);
        return;
    }
    TakeForSnake(*entry);
    // Must follow TakeForSnake, which in survival has just changed the score the duck count is
    // derived from.
    entry->ActivityProp1 = GetDuckNum(entry->Score);
    // The entity id is taken now, so that the entry stays held while the delay runs.
    const int entityId = EntityExtensionBase::GenerateSerialId(GameEntryBase::Entity);
    // ShowAISnake later finds this record by its entity id and clears Waiting.
    m_HeldEntries.push_back({entry->ID, entityId, true});
    // The callback names the entry by id, which with the manager's handle and the entity id fits
    // std::function's own storage: a rebirth allocates nothing. The entry stays in the roster while
    // its show waits (it is held); only a new or cleared roster drops it, and then no snake comes.
    const engine::Ref<FakeAIManager> self(this);
    const int entryId = entry->ID;
    BattleTimers::Once(time, [self, entryId, entityId] {
        FakeAIManager* manager = self.Get();
        if (!manager) return;
        const auto waiting = FindEntry(manager->mFakeAIDataList, entryId);
        // The place is worked out when the delay ends, so it follows where the player's head or
        // the camera is by then.
        if (waiting != manager->mFakeAIDataList.end()) manager->ShowAISnake(*waiting, entityId, manager->GetAIRebornPos());
    });
}

// Unlike RebornAI, this brings the same entry back, since a team's members are fixed. It comes
// back with a score of 0 and, as nothing is drawn at random, needs no hold during the delay.
void FakeAIManager::TeamRebornAI(int id, float time) {
    const engine::Ref<FakeAIManager> self(this);
    BattleTimers::Once(time, [self, id] {
        FakeAIManager* manager = self.Get();
        GameService& game = GameService::Instance();
        // Checked when the delay ends, so a rebirth that falls due while CanMove is false is
        // dropped, not postponed.
        if (!manager || !game.CanMove) return;
        const auto entry = FindEntry(manager->mTeamList, id);
        if (entry == manager->mTeamList.end()) {
            QKDebug::Log("团队模式AI重生时出现问题：" + std::to_string(id), kLogColour);
            return;
        }
        (*entry)->AIType = game.GetTeamRandomAIId();
        (*entry)->Score = 0;
        manager->ShowAISnake(*entry, EntityExtensionBase::GenerateSerialId(GameEntryBase::Entity), manager->GetAIRebornPos());
    });
}

void FakeAIManager::RebornPlayer() {
    // Both choices are lvalues of one type, so this binds to the member list itself and copies
    // nothing.
    const auto& list = GameService::Instance().CurrentMode() == GameMode::TeamMode ? mTeamList : mFakeAIDataList;
    const auto entry = std::find_if(list.begin(), list.end(), [](const auto& e) { return e->IsPlayer; });
    if (entry == list.end()) {
        QKDebug::Error("FakeAIManager.RebornPlayer: the roster has no player entry; the player's snake is not shown.");
        return;
    }
    GeneratePlayer(*entry);
}

// Removes one random AI entry from both lists. In survival drawn ids have already left the id
// list, so the entry removed is one that has not been given to a snake.
void FakeAIManager::ReduceAICount() {
    if (mFakeAIIdList.empty()) return;
    const auto drawn = mFakeAIIdList.begin() + QKMath::RandomRange(0, static_cast<int>(mFakeAIIdList.size()));
    // Copied before the erase, which invalidates the iterator.
    const int id = *drawn;
    mFakeAIIdList.erase(drawn);
    const auto entry = FindEntry(mFakeAIDataList, id);
    if (entry == mFakeAIDataList.end()) {
        QKDebug::Error("减少AI数量时出现错误：" + Text(mFakeAIIdList.size()) + "，" + Text(mFakeAIDataList.size()));
        return;
    }
    mFakeAIDataList.erase(entry);
}

// Draws a score from the band of the current survival stage: stage 0 gives 0 to 3000, stage 2
// gives 8000 to 14999. A stage outside 0 to 5 gives 0.
int FakeAIManager::GetSurvivalAIScore() {
    constexpr std::array<Band, 6> kStages{{{0, 3001}, {5000, 10000}, {8000, 15000}, {15000, 20000}, {20000, 35000}, {35000, 50000}}};
    const int stage = GameService::Instance().SurvivalStage;
    if (stage < 0 || stage >= static_cast<int>(kStages.size())) return 0;
    return Draw(kStages[static_cast<std::size_t>(stage)]);
}

// Derives the duck count from a score, in rising steps: 299 gives 10 to 14, 500 to 9999 gives 30
// to 69, and 100000 or more gives 100 to 199. The last line takes what is left, 10000 to 99999.
int FakeAIManager::GetDuckNum(int score) {
    if (score < 300) return Draw({10, 15});
    if (score < 500) return Draw({15, 25});
    if (score <= 9999) return Draw({30, 70});
    if (score > 99999) return Draw({100, 200});
    return Draw({70, 100});
}

// Does not return null. Without a player entry the caller gets a stand-by ranked 100, which is not
// part of the roster, so changes made to it are lost.
std::shared_ptr<FakeAIData> FakeAIManager::PlayerData() const {
    const auto entry = std::find_if(mFakeAIDataList.begin(), mFakeAIDataList.end(), [](const auto& e) { return e->IsPlayer; });
    if (entry != mFakeAIDataList.end()) return *entry;
    QKDebug::Log("没有找到玩家数据 1", kLogColour);
    auto standBy = std::make_shared<FakeAIData>();
    standBy->Rank = 100;
    return standBy;
}

// Sorts mTeamList itself by score, so afterwards an entry's position no longer matches its slot;
// find entries by ID or IsPlayer. The Rank written is the player's own place among the fifteen,
// not the team's place, and the other entries' ranks are left alone.
std::shared_ptr<FakeAIData> FakeAIManager::TeamPlayerData() {
    // Ties keep the slot order, so the place does not depend on the sort's implementation.
    std::sort(mTeamList.begin(), mTeamList.end(), [](const auto& a, const auto& b) {
        return a->Score != b->Score ? a->Score > b->Score : a->ID < b->ID;
    });
    for (std::size_t place = 0; place < mTeamList.size(); ++place) {
        if (!mTeamList[place]->IsPlayer) continue;
        mTeamList[place]->Rank = static_cast<int>(place) + 1;
        return mTeamList[place];
    }
    QKDebug::Log("没有找到玩家数据 2", kLogColour);
    auto standBy = std::make_shared<FakeAIData>();
    standBy->Rank = kTeamSlots;
    return standBy;
}

// The members come in the current order of mTeamList, which is by score once TeamPlayerData has
// sorted it. The entries are shared with the roster, so a change to one shows in both.
std::vector<std::shared_ptr<FakeAIData>> FakeAIManager::GetTeam(int team) const {
    std::vector<std::shared_ptr<FakeAIData>> members;
    for (const auto& entry : mTeamList)
        if (entry->TeamType == team) members.push_back(entry);
    return members;
}

void FakeAIManager::ClearScore() {
    for (const auto& entry : mTeamList) entry->Score = 0;
}

}  // namespace qk::main
