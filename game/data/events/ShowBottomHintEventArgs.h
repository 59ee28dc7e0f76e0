// The battle form's bottom hint (a coin picked up, a kill, entering the top ten) and the guide event
// that the tutorial declares: the two smaller event classes of a battle.
#pragma once

#include <cstdint>

#include "game/data/events/GameEvent.h"
#include "game/data/events/GameEventIds.h"

namespace qk::main {

enum class HintType : std::int32_t { Score = 0, Kill = 1, TopTen = 2, GetCoin = 3 };

class ShowBottomHintEventArgs final : public GameEvent<ShowBottomHintEventArgs, GameEventId::ShowBottomHint> {
public:
    HintType hintType = HintType::Score;
    int mLanguageId = 0;  // text id of the hint

    static ShowBottomHintEventArgs* Create(HintType hintType, int id) {
        ShowBottomHintEventArgs* e = Acquire();
        e->hintType = hintType;
        e->mLanguageId = id;
        return e;
    }
    void Clear() override {}
};

enum class GuideType : std::int32_t { None = 0, Tip1 = 1, Tip2 = 2, Tip3 = 3, Tip4 = 4, Tip5 = 5 };

class GuideEventArgs final : public GameEvent<GuideEventArgs, GameEventId::Guide> {
public:
    GuideType guideType = GuideType::None;

    void Clear() override {}
};

}  // namespace qk::main
