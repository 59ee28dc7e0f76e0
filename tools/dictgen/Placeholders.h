// The parts of a localised text that code fills or interprets: format items ("{0}", "{1:F2}") and the
// line-break mark "/s/". A translation must hold the same ones as the English text, in any order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dictgen {

// The format items and "/s/" marks of `text`, sorted so that two texts compare as multisets.
// Doubled braces ("{{", "}}") are literal braces and not items.
std::vector<std::string> Placeholders(std::string_view text);

// The placeholders as one readable list ("{0} {1} /s/"); "none" when there are none.
std::string DescribePlaceholders(const std::vector<std::string>& placeholders);

}  // namespace dictgen
