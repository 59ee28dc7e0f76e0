// Counts the roster's wearers of each animated skin's expression and asks the expression service to
// keep that many instances of its face and tail.
#include "game/battle/RosterLooksAhead.h"

#include <algorithm>
#include <map>

#include "game/battle/ExpressionDao.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKSkinInfo.h"

namespace qk::main {

void ReserveRosterLooks(engine::Transform& near, std::span<const std::shared_ptr<FakeAIData>> entries, int liveSnakes) {
    struct Wearers {
        int faces = 0;
        int tails = 0;
    };
    std::map<int, Wearers> byExpression;  // ordered, so that the loads start in the same order each run
    for (const std::shared_ptr<FakeAIData>& entry : entries) {
        if (!entry || entry->IsPlayer) continue;
        const QKSkinInfo* skin = GameTables::Find<QKSkinInfo>(entry->SkinId);
        if (!skin || skin->ExpressionID() <= 0) continue;  // a plain head draws its face at each show
        Wearers& wearers = byExpression[skin->ExpressionID()];
        ++wearers.faces;
        if (skin->HasTail()) ++wearers.tails;
    }
    ExpressionDao& expressions = ExpressionDao::Instance();
    for (const auto& [id, wearers] : byExpression) {
        expressions.ReserveAhead(near, id, SpineType::Face, std::min(wearers.faces, liveSnakes));
        if (wearers.tails > 0) expressions.ReserveAhead(near, id, SpineType::Tail, std::min(wearers.tails, liveSnakes));
    }
}

}  // namespace qk::main
