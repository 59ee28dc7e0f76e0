// Folding the older wardrobe forms into the current record: which fields of each are taken over. The
// skin service reads the two legacy keys and removes them once folded.
#pragma once

#include "game/data/records/LegacyWardrobeRecords.h"
#include "game/data/records/WardrobeRecords.h"

namespace qk::main {

class WardrobeFolds {
public:
    // Owned faces and skins not owned yet are added; the worn skin and face are taken; each custom skin
    // replaces one with the same id or is added. AdPay is not taken over.
    static void Fold(NewSnakeSkinData& wardrobe, const PlayerSnakeData& legacy);
    // A non-empty face list gives the worn face and owns every listed face; a non-empty skin list gives
    // the worn skin, and each entry becomes a custom skin (id below 1), an owned skin (state above 1) or
    // an unlock-progress entry with its pieces and its use time as the trial end.
    static void Fold(NewSnakeSkinData& wardrobe, const SnakeSkinData& legacy);
};

}  // namespace qk::main
