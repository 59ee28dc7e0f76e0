// The owner of the simulated roster: the 99 named opponents whose scores tick once a second so the
// rankings look like a crowded match, the battle it builds (walls, the player's and the AI snakes), the
// AI snakes' rebirth, the food trails of dead snakes, and the roster's clean-up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/battle/FakeAIData.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Sequence.h"
#include "runtime/timer/TimerHandle.h"

namespace engine {
class WebService;
struct WebResponse;
}  // namespace engine

namespace qk::main {

// A component of the start-up scene ("Customs/FakeAIManager"); Instance is set while it is awake.
// Main thread only. Roster entries are shared: the live snake playing one holds it too. It also
// fetches the network time once per run: the first fetch when it wakes up, another when GetNetTime
// is asked while the time is unknown (one at a time, backing off after failures).
class FakeAIManager : public engine::Behaviour<FakeAIManager> {
public:
    static inline FakeAIManager* Instance = nullptr;

    int Count = 99;       // AI entries of a non-team roster
    int PlayerScore = 0;  // the score the next player snake starts with
    int PlayerDuck = 0;
    int PlayerCoin = 0;
    int PlayerKill = 0;
    bool Start = false;   // the roster is running; the score tick does nothing while it is clear
    bool HasBigSnake = false;  // one live AI snake carries a score above 100000
    engine::Vector3 PlayerBornPosition;  // where the player's snake was last placed

    std::vector<std::shared_ptr<FakeAIData>>& FakeAIDataList() { return mFakeAIDataList; }
    const std::vector<std::shared_ptr<FakeAIData>>& FakeAIDataList() const { return mFakeAIDataList; }
    std::vector<std::shared_ptr<FakeAIData>>& GetTeamList() { return mTeamList; }

    // The one-second score tick on the battle's timer group: the first tick at once. Starting it while
    // it runs does nothing.
    void StartAddScore();
    void StopAddScore();
    bool IsAddingScore() const { return isAddScore; }
    // Team mode: every non-player team entry gains 2; otherwise every non-player roster entry gains
    // Score / 10000 + 10; then the places (RefreshRanks). Nothing while Start is clear.
    void AddScore();

    // ---- The battle's roster and its live snakes. Shows go through the registered entity component;
    // snakes and walls appear once the framework has them ready.

    // Every mode but team: 99 AI entries in score bands (ducks in the event mode) and the player's, then
    // `act`, the map's skill buffs, the walls, the player's snake and AICount AI snakes (buffs, walls and AI
    // only after the tutorial).
    void Init(const std::function<void()>& act);
    // Team mode: 15 slots in three teams of five (the player first in a random team), then `act`, the
    // map's skill buffs, the walls, the player's snake and a live AI snake for each other slot.
    void InitDict(const std::function<void()>& act);
    // Run by Init and InitDict right after `act`, before the walls and snakes are shown: a stand-in run's
    // hold on the fresh roster (the battle benches even its scores out). Empty in the game.
    std::function<void()> OnRosterBuilt;
    // Empties the roster list.
    void Dispose();
    // Stops every food trail (and any other sequence of the manager).
    void StopTrunToFoodIEnumerator();

    // Shows the player's snake for `data` at a random place two tiles inside the map, unless a live one
    // is shown or loading (a dead one still shown is hidden first); the carried-over values go into the
    // entry and back to 0.
    void GeneratePlayer(const std::shared_ptr<FakeAIData>& data);
    // Shows `count` AI snakes around the player for entries drawn by GetFakeData (after the tutorial).
    void GenerateNPC(int count);
    void TeamGenerateNPC();
    // A random entry of the id list (survival takes the id off the list). Only entries no live or
    // coming snake plays are drawn, so two snakes never share one entry. Null when none is left.
    std::shared_ptr<FakeAIData> GetFakeData();
    // Brings an AI snake back `time` seconds after the one playing entry `id` died; survival removes
    // the dead entry first and replaces nothing once the id list is empty. The delay runs on the
    // battle's timer group, so the battle's teardown cancels it.
    void RebornAI(int id, float time);
    // Team mode: after `time` seconds, while the snakes may move, the slot comes back with score 0.
    void TeamRebornAI(int id, float time);
    // The player's snake again for the player's entry (revive offer), at a new random place.
    void RebornPlayer();
    // Survival: one random entry without a live snake leaves the roster.
    void ReduceAICount();
    // Survival: a new AI entry's starting score by GameService::SurvivalStage.
    static int GetSurvivalAIScore();
    // A duck count for an entry of that score.
    static int GetDuckNum(int score);
    // The player's entry; a stand-by one (rank 100) when the roster has none.
    std::shared_ptr<FakeAIData> PlayerData() const;
    // Team mode: sorts the team list by score (highest first) and ranks the player's entry; a stand-by
    // one (rank 15) when there is none.
    std::shared_ptr<FakeAIData> TeamPlayerData();
    // The team list's entries of that team, in list order.
    std::vector<std::shared_ptr<FakeAIData>> GetTeam(int team) const;
    // Every team-list score back to 0; the non-team roster is untouched.
    void ClearScore();

    // ---- Places (FakeAIManagerRanks.cpp). Run by the score tick once a second and when a battle is
    // built; the ranking screens only show them.

    // Every mode but team and survival: the roster entries by score, highest first (ducks in the event
    // mode), get the places 1, 2, 3 ... in turn; tied entries take consecutive places in roster order.
    // While the player is dead his entry is left out: it keeps its last place and takes none from the
    // others. Team mode: RefreshTeamRank. Survival places by elimination and is left alone.
    void RefreshRanks();
    // The ranking rule over any entries; `scratch` holds the counted entries with their index in
    // `entries` (reserved by the caller).
    using RankSlot = std::pair<std::size_t, FakeAIData*>;
    static void RankEntries(const std::vector<std::shared_ptr<FakeAIData>>& entries, bool byDucks, bool playerDead,
                            std::vector<RankSlot>& scratch);
    static int RankKey(const FakeAIData& entry, bool byDucks);
    // The roster's entries by place (ties in roster order) into `out`; the roster list is not touched.
    void RankedView(std::vector<std::shared_ptr<FakeAIData>>& out) const;
    // Team sums, green (TeamType 1), yellow (2) and red (any other); a dead player's score is left out.
    using TeamScores = std::array<int, 3>;
    TeamScores TeamSums(bool playerDead) const;
    // 0 green, 1 yellow, 2 red.
    static int TeamIndex(int teamType);
    // The team bars best first, as team indices; green, yellow, red when a battle is built.
    using TeamOrder = std::array<int, 3>;
    const TeamOrder& TeamBarOrder() const { return m_TeamBarOrder; }
    // The bars' order after one refresh from `order`: each bar in turn, green to red, goes last when
    // strictly below both others and first when at least both others. So of bars tied for the best the
    // one handled last ends on top, and bars tied below the best keep their order.
    static TeamOrder ReorderTeamBars(TeamOrder order, const TeamScores& sums);
    // A team's place: its bar's position in `order`, 1-based.
    static int TeamPlace(const TeamOrder& order, int teamType);
    // One refresh of the bars' order from the team sums, and GameService::mTeamRank from it (unchanged
    // while the team list has no player).
    void RefreshTeamRank();
    const std::vector<int>& FakeAIIdList() const { return mFakeAIIdList; }

    // ---- Placement, in world units (FakeAIManagerPlacement.cpp)

    // A point of the square ring between the inner square (± inerRadius tiles around `center`) and the
    // outer one (± outerRadius tiles, clipped to the bounds; the bounds themselves when outerRadius <= 0),
    // bounds in tiles. `dir` picks the side (0 left, 1 right, 2 bottom, 3 top) when that side's band
    // is there, else a band is drawn by area. Always inside the bounds, whatever the centre and radii.
    static engine::Vector2 GetOutsidePos(engine::Vector3 center, float mapMinX, float mapMinY, float mapMaxX,
                                         float mapMaxY, int dir, float inerRadius, float outerRadius);
    // Two to three tiles from `center`, at least one tile inside the map edge.
    static engine::Vector2 GetOutsidePos(engine::Vector3 center, int dir);
    // Around the player's head, or PlayerBornPosition while no player snake is shown; in survival inside
    // the circle that kills, as GetAIRebornPos.
    engine::Vector3 GetAISpawnPos() const;
    // A point strictly inside the circle of that centre and radius (world units), kept a margin inside
    // its edge (half a tile, less for small circles) and, when a few draws allow, outside the square of
    // ± avoidRadius around `avoid` and inside the `prefer` circle. The centre for a circle without area.
    struct SpawnCircle {
        engine::Vector2 Centre;
        float Radius = 0.0f;
    };
    static engine::Vector2 GetInsideCirclePos(SpawnCircle circle, SpawnCircle prefer, engine::Vector3 avoid,
                                              float avoidRadius);
    // Ahead of the player's head (the camera's position without a player snake); in survival inside the
    // circle that kills (the round border's red circle, else the announced safe area), preferably inside
    // the announced one, and outside the tile around the player.
    engine::Vector3 GetAIRebornPos() const;
    // Survival's spawn point: inside the circle that kills, preferably inside the announced one, outside
    // the square of ± avoidRadius around `avoid`.
    static engine::Vector2 GetSurvivalSpawnPos(engine::Vector3 avoid, float avoidRadius);

    // ---- Food trails (FakeAIManagerFoodTrail.cpp)

    // What every food of one trail gets: scale, score factor (at least 1) and spread (u).
    struct FoodTrailRule {
        float Size = 1.0f;
        int Factor = 1;
        float Spread = 20.0f;
    };
    // A dead snake of M_Scale `scale` and `score` whose body was sampled at level `foodCount` (1..4)
    // into `samples` positions.
    static FoodTrailRule TrailRule(float scale, float score, int foodCount, std::size_t samples);
    // Starts a dead snake's food trail from its sampled body positions: one food a frame from the tail
    // end, the first at once, each trail with its own values. The positions are copied into the storage
    // of a finished trail when there is one.
    void SnakeTurnToFood(float scale, float score, int foodCount, std::span<const engine::Vector3> bodyPos);

    // Stops the roster and empties both lists; the player's carried-over values go back to 0.
    void Clear();

    // The page whose Date header gives the network time: any large public HTTPS site (TLS verified;
    // plain http is refused unless it names this machine's loopback). The configuration's custom text
    // "NetTimeUrl" replaces it when set, and NetTimeOff there asks nothing (the game then keeps the
    // device clock). Tests point it at a loopback server, or empty it so that no fetch is sent.
    static inline std::string NetTimeUrl = "https://www.bing.com/";
    static constexpr std::string_view NetTimeOff = "off";
    static constexpr double NetTimeTimeoutSeconds = 5.0;  // real seconds one time request may take
    static constexpr std::size_t NetTimeMaxPageBytes = 1024u * 1024u;  // only the headers matter
    // After a failed fetch the next waits NetTimeBackOffMillis, doubled per further failure up to
    // NetTimeMaxBackOffDoublings times (5 s .. 320 s); another address starts without a wait.
    static constexpr std::int64_t NetTimeBackOffMillis = 5000;
    static constexpr int NetTimeMaxBackOffDoublings = 6;
    // A Date outside [2025-01-01, 2100-01-01) UTC is a broken or forged reply, never today's time.
    static constexpr std::int64_t NetTimeEarliestSeconds = 1735689600;
    static constexpr std::int64_t NetTimeLatestSeconds = 4102444800;
    // The web service the fetches go through; null: the running engine's.
    static inline engine::WebService* TimeWebService = nullptr;

    // True once this run has a network time. Otherwise starts a fetch (see GetWebTime) and answers
    // false; the answer turns true only after a later fetch succeeded.
    bool GetNetTime();
    // The fetch: a GET of the page; its Date header (any case) sets the game clock
    // (QKTimeUtils::SetNetTime) when the reply arrives, on a later frame. One request at a time: asking
    // while one is in flight, or during the back-off after a failure, sends nothing. A failed request,
    // a missing, unreadable or implausible header leave the clock and the flag as they were. Clear
    // does not stop it (the time is not the roster's); a reply after the manager is gone is dropped.
    void GetWebTime();
    // A Date header as whole seconds since 1970-01-01 00:00 UTC, whatever the device's zone:
    // "ddd, dd MMM yyyy HH:mm:ss" followed by "GMT", "UTC", a numeric offset ("+08:00", "-0500", also
    // after "GMT") or nothing (UTC); the day name must match the date. Nothing, with the error logged,
    // when the text does not parse.
    static std::optional<std::int64_t> FormattingGMT(std::string_view gmt);
    static bool IsPlausibleNetTime(std::int64_t seconds);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // An entry some snake plays or is about to play: the snake's entity id, and whether its show
    // still waits for a reborn delay.
    struct HeldEntry {
        int EntryId = 0;
        int EntityId = 0;
        bool Waiting = false;
    };

    // True when the reply set the clock.
    bool OnWebTime(const engine::WebResponse& response);
    void OnWebTimeFailed();
    // The end both builds share: the places from scratch (`refreshPlaces`), `act`, OnRosterBuilt, the
    // map's skill buffs, the walls and the player's snake; the AI snakes are the caller's.
    // RefreshRanks when a battle is built: the player counts as alive, since his snake is about to be
    // shown while IsPlayerDead still tells of the last battle's snake (or of none yet).
    void RankNewRoster();
    // RefreshRanks' rule with the player's state given (team mode: RefreshTeamRank, whose build-time
    // sums are all 0 whoever counts).
    void RankPlaces(bool playerDead);
    void OpenRoster(void (FakeAIManager::*refreshPlaces)(), const std::function<void()>& act,
                    const std::shared_ptr<FakeAIData>& playerEntry);
    void ShowBorders() const;
    // A drawn entry's AI type for its new snake (and in survival a fresh starting score).
    void TakeForSnake(FakeAIData& entry) const;
    // Shows an AI snake for `entry` with that entity id and marks the entry held.
    void ShowAISnake(const std::shared_ptr<FakeAIData>& entry, int entityId, engine::Vector3 position);
    // A live (not dead) or loading snake plays the entry, or a reborn delay waits to show one for it.
    bool IsHeld(int entryId) const;
    static bool StillHeld(const HeldEntry& held);
    // Lays `trail` from its front; its storage goes back to the spares once the last food is laid.
    engine::Sequence FoodTrail(FoodTrailRule rule, std::vector<engine::Vector3> trail);

    std::vector<std::shared_ptr<FakeAIData>> mFakeAIDataList;
    std::vector<std::shared_ptr<FakeAIData>> mTeamList;
    std::vector<int> mFakeAIIdList;
    std::vector<HeldEntry> m_HeldEntries;  // reserved for a battle's snakes: no steady frame allocates
    std::vector<std::vector<engine::Vector3>> m_SpareTrails;  // finished trails' storage, reserved for the roster
    std::vector<int> m_FreeIds;            // GetFakeData's scratch, reserved for the roster
    std::vector<RankSlot> m_RankScratch;   // RefreshRanks' counted entries, reserved for the roster
    TeamOrder m_TeamBarOrder{0, 1, 2};
    bool isAddScore = false;
    bool getNetTime = false;  // this run's network time has been obtained
    bool m_NetTimeInFlight = false;
    std::string m_NetTimeAddress;  // the page the failures below were counted for
    int m_NetTimeFailures = 0;     // failed fetches in a row
    std::int64_t m_NetTimeFailedMillis = 0;  // game clock at the last failure
    std::int64_t m_NetTimeRetryMillis = 0;   // no fetch before this
    timer::TimerHandle m_ScoreTick;
};

}  // namespace qk::main
