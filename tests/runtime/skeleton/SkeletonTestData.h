// Skeleton data shared by the skeleton tests: a face with a looping idle, an eating clip whose
// length comes from its last key, and a short chewing clip.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "runtime/skeleton/SkeletonDataReader.h"

namespace skeleton::test {

inline constexpr const char* kFaceJson = R"({
  "name": "Face_Test",
  "animations": [
    {"name": "NormalExpression", "duration": 1.0, "keys": [
      {"time": 0.5, "sprite": "idle_1", "offset": [2, 4]},
      {"time": 0, "sprite": "idle_0", "offset": [0, 0], "alpha": 1},
      {"time": 1.0, "offset": [0, 0], "alpha": 0.5}]},
    {"name": "Eat", "keys": [
      {"time": 0, "sprite": "eat_0", "scale": 1.5},
      {"time": 0.5, "sprite": "eat_1", "rotation": 30, "scale": [1, 2]}]},
    {"name": "Masticate", "duration": 0.25, "keys": [{"time": 0, "sprite": "idle_0"}]}
  ]
})";

inline std::shared_ptr<const SkeletonData> FaceData() {
    auto data = ReadSkeletonData(kFaceJson, "Face_Test.json");
    EXPECT_TRUE(data);
    return data;
}

}  // namespace skeleton::test
