// How one text cell becomes a value: quote trimming, and the culture-independent rules for integers,
// floats, booleans and the two array kinds. The binary form stores arrays as text and reads them here too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qk {

// The cells of a text row are separated by tabs; a cell cannot hold one (quotes do not protect it).
inline constexpr std::string_view kDataSplitSeparators = "\t";
// Trimmed from both ends of every text cell.
inline constexpr std::string_view kDataTrimSeparators = "\"";

// The cell without all of its leading and trailing double quotes; quotes inside stay.
std::string_view TrimCellQuotes(std::string_view cell);

// Decimal digits with an optional leading sign, white space around; 32-bit range. Nothing else: no
// decimal point, no digit-group comma, not empty.
bool ReadIntegerCell(std::string_view cell, int& value);
// Digits with '.' as the decimal point and ',' as an ignored digit-group separator in the whole part
// ("1,5" is fifteen), one optional leading or trailing sign, white space around; no exponent. The
// nearest float; a value beyond the float range fails.
bool ReadFloatCell(std::string_view cell, float& value);
// true or false in any letter case, white space around; nothing else (not 0 or 1).
bool ReadBooleanCell(std::string_view cell, bool& value);
// Split at every ',' and every '|', empty pieces kept: an empty cell gives one empty string.
void ReadStringArrayCell(std::string_view cell, std::vector<std::string>& values);
// Split as a string array; each piece read as a float that must be a whole 32-bit number (3.0 is 3,
// 3.5 fails). An empty cell or an empty piece fails.
bool ReadIntegerArrayCell(std::string_view cell, std::vector<int>& values);

}  // namespace qk
