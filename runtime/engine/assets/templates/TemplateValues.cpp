// Value shapes of template files, checked before anything is converted so that nlohmann/json never
// throws here.
#include "runtime/engine/assets/templates/TemplateValues.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "runtime/engine/math/ColorUtility.h"

namespace engine {
namespace {

// The numbers of an array of `minimum` to `maximum` numbers, or 0 when the value is not one.
std::size_t Numbers(const nlohmann::json& value, std::size_t minimum, std::size_t maximum, std::array<float, 4>& out) {
    // `maximum` may not exceed the 4 slots of `out`, and `minimum` must be at least 1 so that 0
    // can only mean failure.
    if (!value.is_array() || value.size() < minimum || value.size() > maximum) return 0;
    // All elements are checked before the first write. Slots past the array's length keep the
    // caller's values, which is how callers supply defaults.
    if (!std::all_of(value.begin(), value.end(), [](const nlohmann::json& v) { return v.is_number(); })) return 0;
    for (std::size_t i = 0; i < value.size(); ++i) out[i] = value[i].get<float>();
    return value.size();
}

}  // namespace

bool ReadTemplateValue(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

// A whole number beyond int's range is refused rather than wrapped.
bool ReadTemplateValue(const nlohmann::json& value, int& out) {
    // Goes by how the number is written: 3 passes, while 3.0 is stored as a float and refused.
    if (!value.is_number_integer()) return false;
    const auto wide = value.get<std::int64_t>();
    // Checked unsigned first, because a huge value wraps when read as signed: 18446744073709551615
    // would become -1 and pass the range test below.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return false;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(wide);
    return true;
}

bool ReadTemplateValue(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    out = value.get<float>();
    return true;
}

bool ReadTemplateValue(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

bool ReadTemplateValue(const nlohmann::json& value, Vector2& out) {
    std::array<float, 4> n{};
    if (Numbers(value, 2, 2, n) == 0) return false;
    out = {n[0], n[1]};
    return true;
}

bool ReadTemplateValue(const nlohmann::json& value, Vector3& out) {
    std::array<float, 4> n{};
    // The zeroed array supplies a missing z: [4, 5] gives (4, 5, 0).
    if (Numbers(value, 2, 3, n) == 0) return false;
    out = {n[0], n[1], n[2]};
    return true;
}

bool ReadTemplateValue(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        // Parsed into a local so that a bad string leaves `out` untouched.
        Color parsed;
        if (!ColorUtility::TryParseHtmlString(value.get_ref<const std::string&>(), parsed)) return false;
        out = parsed;
        return true;
    }
    // Alpha starts at 1, so [1, 0, 0] is opaque red. Components are not clamped here.
    std::array<float, 4> n{0.0f, 0.0f, 0.0f, 1.0f};
    if (Numbers(value, 3, 4, n) == 0) return false;
    out = {n[0], n[1], n[2], n[3]};
    return true;
}

bool ReadTemplateRotation(const nlohmann::json& value, Quaternion& out) {
    if (value.is_number()) {
        // A bare number is the common 2D case: 90 becomes Euler(0, 0, 90).
        out = Quaternion::Euler(0.0f, 0.0f, value.get<float>());
        return true;
    }
    std::array<float, 4> n{};
    const std::size_t count = Numbers(value, 3, 4, n);
    // The element count picks the meaning: three are Euler angles, four a quaternion in x, y, z, w
    // order. A count of 0 matches neither line, so `out` stays as it was.
    if (count == 3) out = Quaternion::Euler(n[0], n[1], n[2]);
    if (count == 4) out = Quaternion(n[0], n[1], n[2], n[3]).Normalized();
    return count != 0;
}

bool ReadTemplateScale(const nlohmann::json& value, Vector3& out) {
    if (value.is_number()) {
        const float s = value.get<float>();
        out = {s, s, s};
        return true;
    }
    // The third slot starts at 1 so that [2, 3] gives (2, 3, 1) and does not flatten z; the fourth
    // is unused.
    std::array<float, 4> n{0.0f, 0.0f, 1.0f, 0.0f};
    if (Numbers(value, 2, 3, n) == 0) return false;
    out = {n[0], n[1], n[2]};
    return true;
}

}  // namespace engine
