// The keyboard keys the game and its debug tools read, with their names for input scripts.
// The list is one macro so that the enumeration and the name table cannot drift apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Letters and digits are the characters printed on the key in the current layout (what the key
// types), not the physical position.
#define ENGINE_KEY_CODES(X)                                                                             \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) \
    X(U) X(V) X(W) X(X) X(Y) X(Z)                                                                       \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8) \
    X(Keypad9) X(KeypadEnter)                                                                           \
    X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                                  \
    X(Space) X(Return) X(Escape) X(Backspace) X(Tab) X(Delete) X(Insert) X(Home) X(End) X(PageUp)       \
    X(PageDown) X(Minus) X(Equals) X(Comma) X(Period) X(Slash)                                          \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)                    \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)

enum class KeyCode : std::uint8_t {
    None = 0,
#define ENGINE_KEY_CODE_ENUM(name) name,
    ENGINE_KEY_CODES(ENGINE_KEY_CODE_ENUM)
#undef ENGINE_KEY_CODE_ENUM
    Count
};

inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);

// "Space", "A", "Alpha1", ...; "None" for None and out-of-range values.
std::string_view KeyCodeName(KeyCode key);
// Case-insensitive inverse of KeyCodeName; nothing for unknown names and for "None".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
