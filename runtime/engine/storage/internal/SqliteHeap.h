// SQLite's heap: blocks kept by size class and handed out again, so that a save in play (the statement's
// cursor, the record it builds, the buffer it compares a record spilling past its page through) allocates
// nothing once the first saves have made their blocks.
#pragma once

#include <sqlite3.h>

namespace engine::detail {

// The heap's functions (thread-safe). Blocks of up to 64 KiB come in powers of two from 64 bytes and are
// kept once freed, for the process; larger ones go straight to the system heap. A heap holds no state a
// save depends on, so it is not reset between tests.
const sqlite3_mem_methods& RecyclingSqliteHeap();

// Gives SQLite the recycling heap; only before SQLite's first use in the process (false afterwards, when
// SQLite keeps the heap it started with).
bool UseRecyclingSqliteHeap();

}  // namespace engine::detail
