// The sprite atlases a battle draws, asked for while the loading screen shows: decoding and uploading
// one takes longer than a frame, so none is left for the battle's first frames to wait for.
#pragma once

namespace qk::main {

// Asks for every atlas a battle may draw that is not loaded yet: the snakes' bodies and faces, the
// map's tiles, food, props and effects, the battle's forms, and every reaction group (each AI snake
// wears one at random). The loads run on the asset worker; nothing waits for them here.
void RequestBattleAtlases();

}  // namespace qk::main
