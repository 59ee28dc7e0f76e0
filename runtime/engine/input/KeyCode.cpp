// Key names for input scripts and logs, built from the same list as the enumeration.
#include "runtime/engine/input/KeyCode.h"

#include <array>

#include "runtime/engine/device/AsciiText.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, KeyCodeCount> kNames = {
    "None",
#define ENGINE_KEY_CODE_NAME(name) #name,
    ENGINE_KEY_CODES(ENGINE_KEY_CODE_NAME)
#undef ENGINE_KEY_CODE_NAME
};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (EqualsIgnoringAsciiCase(kNames[i], name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
