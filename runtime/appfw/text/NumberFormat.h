// Values to text the way the game's number texts are written: the standard formats ("F2", "D2",
// "N0", "P0", "X", "G", "E", "R") and custom patterns ("0", "0.##", ".#", "#,##0"), culture-free.
#pragma once

#include <string>
#include <string_view>

#include "runtime/appfw/text/FormatArg.h"

namespace appfw {

// Appends value formatted by spec; an empty spec gives the default text (integers in full, doubles
// with 15 significant digits, floats with 7, exponent form beyond them: 1.23456789012346E+15;
// bools "True"/"False"). Texts and bools ignore the spec. Returns false, appending nothing, for a
// spec the value cannot take (an unknown standard letter, D or X on a floating value).
bool AppendFormatted(std::string& out, const FormatArg& value, std::string_view spec);

// value written with pattern, e.g. FormatNumber(2.345, "0.##") == "2.35". A bad pattern is logged
// as an error and gives the value's default text.
std::string FormatNumber(const FormatArg& value, std::string_view pattern);

}  // namespace appfw
