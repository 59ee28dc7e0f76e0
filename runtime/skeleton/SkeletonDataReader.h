// Reading skeleton data from its JSON text:
//   {"name": "Face_01", "animations": [{"name": "Eat", "duration": 0.8, "keys": [
//      {"time": 0, "sprite": "Face_01_eat_0", "offset": [0, 0], "rotation": 0, "scale": [1, 1], "alpha": 1},
//      {"time": 0.4, "sprite": "Face_01_eat_1", "scale": 1.2}]}]}
// Every key member but "time" is optional and feeds only its own channel; "scale" is a number
// (uniform) or [x, y]; a clip without "duration" lasts until its last key.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/skeleton/SkeletonData.h"

namespace skeleton {

// nullptr, with an error naming `sourceName` and what is wrong, when the text is not valid data
// (bad JSON, a missing or mistyped member, a negative time, two clips with one name).
std::shared_ptr<const SkeletonData> ReadSkeletonData(std::string_view jsonText, std::string_view sourceName);

}  // namespace skeleton
