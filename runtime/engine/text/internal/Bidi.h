// A reduced form of the Unicode bidirectional algorithm: embedding levels for one paragraph of
// Arabic or Hebrew mixed with Latin words and numbers, and the visual order of one line.
// No explicit embeddings or isolates, no mirrored brackets: UI strings do not need them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/text/internal/UnicodeClasses.h"

namespace engine {

// Writes one level per character (0 = left to right; odd = right to left; 2 = numbers or Latin
// inside right-to-left text) and returns the paragraph's base level, taken from its first strong
// letter (left to right when it has none). Text without right-to-left letters gets all zeros.
// scratch is working space kept by the caller, so repeated layouts allocate nothing.
int ResolveBidiLevels(std::span<const char32_t> text, std::span<std::uint8_t> levels, std::vector<BidiClass>& scratch);

// Fills order with 0..n-1 rearranged into visual order (left to right on screen) for one line whose
// items carry the given levels: runs at or above each odd level are reversed, highest level first.
void ReorderByLevels(std::span<const std::uint8_t> levels, std::vector<int>& order);

}  // namespace engine
