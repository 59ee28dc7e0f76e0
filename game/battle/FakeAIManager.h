// The owner of the simulated roster: the 99 named opponents whose scores tick once a second so the
// rankings look like a crowded match, the player's carried-over score, and the roster's clean-up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/FakeAIData.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/timer/TimerHandle.h"

namespace engine {
class WebService;
struct WebResponse;
}  // namespace engine

namespace qk::main {

// A component of the start-up scene ("Customs/FakeAIManager"); Instance is set while it is awake.
// Main thread only. Roster entries are shared: the live snake playing one holds it too. It also
// fetches the network time once per run: the first fetch when it wakes up, another on every
// GetNetTime asked while the time is unknown.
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
    std::vector<std::shared_ptr<FakeAIData>>& GetTeamList() { return mTeamList; }

    // The one-second score tick on the battle's timer group: the first tick at once. Starting it while
    // it runs does nothing.
    void StartAddScore();
    void StopAddScore();
    bool IsAddingScore() const { return isAddScore; }
    // Team mode: every non-player team entry gains 2; otherwise every non-player roster entry gains
    // Score / 10000 + 10. Nothing while Start is clear.
    void AddScore();

    // Brings an AI snake back `time` seconds after the one playing entry `id` died.
    void RebornAI(int id, float time);
    void TeamRebornAI(int id, float time);
    // Starts a dead snake's food trail from its sampled body positions (sampling level 1..4).
    void SnakeTurnToFood(float scale, float score, int foodCount, std::vector<engine::Vector3> bodyPos);

    // Stops the roster and empties both lists; the player's carried-over values go back to 0.
    void Clear();

    // The page whose Date header gives the network time: any large public HTTPS site. The
    // configuration's custom text "NetTimeUrl" replaces it when set, and NetTimeOff there asks
    // nothing (the game then keeps the device clock). Tests point it at a loopback server, or empty
    // it so that every fetch fails at once.
    static inline std::string NetTimeUrl = "https://www.bing.com/";
    static constexpr std::string_view NetTimeOff = "off";
    static constexpr double NetTimeTimeoutSeconds = 10.0;  // real seconds one time request may take
    // The web service the fetches go through; null: the running engine's.
    static inline engine::WebService* TimeWebService = nullptr;

    // True once this run has a network time. Otherwise starts one more fetch and answers false; the
    // answer turns true only after a later fetch succeeded.
    bool GetNetTime();
    // The fetch: a GET of the page; its Date header (any case) sets the game clock
    // (QKTimeUtils::SetNetTime) when the reply arrives, on a later frame. A failed request, a missing
    // or unreadable header leave the clock and the flag as they were; nothing is retried here. Clear
    // does not stop it (the time is not the roster's); a reply after the manager is gone is dropped.
    void GetWebTime();
    // A Date header as whole seconds since 1970-01-01 00:00 UTC: "ddd, dd MMM yyyy HH:mm:ss" followed
    // by "GMT", "UTC", a numeric offset ("+08:00", "-0500", also after "GMT") or nothing (UTC); the day
    // name must match the date. Nothing, with the error logged, when the text does not parse.
    static std::optional<std::int64_t> FormattingGMT(std::string_view gmt);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnWebTime(const engine::WebResponse& response);

    std::vector<std::shared_ptr<FakeAIData>> mFakeAIDataList;
    std::vector<std::shared_ptr<FakeAIData>> mTeamList;
    std::vector<int> mFakeAIIdList;
    bool isAddScore = false;
    bool getNetTime = false;  // this run's network time has been obtained
    timer::TimerHandle m_ScoreTick;
};

}  // namespace qk::main
