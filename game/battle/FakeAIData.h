// One entry of the simulated roster: a named opponent (or the player) with its score, team, AI type
// and battle counters, shared by the roster lists, the live snake that plays it and the rankings.
#pragma once

#include <string>
#include <utility>

namespace qk::main {

struct FakeAIData {
    FakeAIData() = default;
    FakeAIData(int id, std::string name, int score) : ID(id), Name(std::move(name)), Score(score) {}
    // `props` is the duck count (ActivityProp1).
    FakeAIData(int id, std::string name, int score, int team, int aiType, int skinId, int props, bool isPlayer)
        : ID(id), Name(std::move(name)), Score(score), TeamType(team), IsPlayer(isPlayer), AIType(aiType),
          SkinId(skinId), ActivityProp1(props) {}

    int ID = 0;          // roster index for AI entries, the player's entity id for the player's entry
    std::string Name;
    int Score = 0;
    int TeamType = 0;    // 1 for the player's team
    bool IsPlayer = false;
    int AIType = 0;      // AI type row id; 0 until taken for a live snake
    int Rank = 0;        // 1-based place
    int Kill = 0;
    int Gold = 0;
    int SkinId = 0;
    int ActivityProp1 = 0;  // duck count, event mode only
};

}  // namespace qk::main
