// How template files write values: vectors as [x, y] or [x, y, z], a scale also as one number,
// a rotation as an angle about z, Euler angles or a quaternion, colours as "#rrggbb[aa]" or
// [r, g, b(, a)]. Each reader leaves `out` alone and returns false when the value has another shape.
#pragma once

#include <nlohmann/json.hpp>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Quaternion.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"

namespace engine {

bool ReadTemplateValue(const nlohmann::json& value, bool& out);
// Whole numbers only.
bool ReadTemplateValue(const nlohmann::json& value, int& out);
bool ReadTemplateValue(const nlohmann::json& value, float& out);
bool ReadTemplateValue(const nlohmann::json& value, std::string& out);
bool ReadTemplateValue(const nlohmann::json& value, Vector2& out);
// [x, y] leaves z at 0.
bool ReadTemplateValue(const nlohmann::json& value, Vector3& out);
bool ReadTemplateValue(const nlohmann::json& value, Color& out);
// A number: degrees about z; [x, y, z]: Euler degrees (z, then x, then y); [x, y, z, w]: a quaternion
// (normalised).
bool ReadTemplateRotation(const nlohmann::json& value, Quaternion& out);
// A number: the same on all three axes; [x, y]: z stays 1; [x, y, z].
bool ReadTemplateScale(const nlohmann::json& value, Vector3& out);

}  // namespace engine
