// An ordered list of fonts a text draws from: each character comes from the first font that has it,
// so a Latin main font can fall back to Thai, Indic and finally CJK fonts.
#pragma once

#include <vector>

#include "runtime/engine/text/GlyphKey.h"

namespace engine {

struct FontFamily {
    FontId regular;
    FontId bold;  // optional: without it bold text is emboldened from the regular face
};

struct FontChain {
    std::vector<FontFamily> families;  // the first is the main font: its metrics set the line height

    bool IsEmpty() const { return families.empty(); }
    FontId MainFont() const { return families.empty() ? FontId{} : families.front().regular; }
};

}  // namespace engine
