// The offline survival league: the player's rank level and, for now, the AI type weights it gives the
// survival opponents. The league's opponents, seasons and rewards join it with the rank screens.
#pragma once

#include <vector>

#include "framework/core/QKInstance.h"
#include "game/data/records/RankData.h"

namespace qk::main {

// Created on first use; main thread only. The state is read lazily from the record "RankData"; a
// first run without a record stands at rank level 1, where the first season starts.
class RankService : public QKInstance<RankService> {
public:
    // Reads the stored league once per run.
    void Init();

    // The AI type weights of survival opponents at a survival stage (element i weighs the i-th AI type
    // row): the weights of the rank row of the player's rank level for that stage; without such a row,
    // six zeros and 100.
    std::vector<int> GetAIType(int state);

private:
    friend class QKInstance<RankService>;
    RankService() = default;

    RankData mRankData;
    bool init = false;
};

}  // namespace qk::main
