// Avatar path repair and checking: old saves carried other folder names, and the login result is text
// from outside that must never reach the asset loader as a path of its own.
#include "game/data/records/PlayerAvatar.h"

#include <cstddef>

#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

// Reduces avatar text to DefaultIcon or PortraitPrefix followed by a portrait number. Saved paths
// pass through RepairStoredIcon and then NormalizeIcon, which renames old folders and checks the
// outcome, falling back to the default. IconFromLogin does no renaming and answers none for text
// it refuses, so the caller can tell a refusal from a chosen default.
constexpr std::size_t MaxStoredIconLength = 40;

// Accepts 1 to 999 without leading zeros: 12 passes, while 0, 012 and 1000 fail.
bool IsPortraitNumber(std::string_view text) {
    if (text.empty() || text.size() > 3 || text.front() == '0') return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

bool PlayerAvatar::IsAcceptedIcon(std::string_view path) {
    if (path == DefaultIcon) return true;
    return path.starts_with(PortraitPrefix) && IsPortraitNumber(path.substr(PortraitPrefix.size()));
}

std::string PlayerAvatar::RepairStoredIcon(std::string_view stored) {
    if (stored.empty() || stored.find("http") != std::string_view::npos || stored.size() > MaxStoredIconLength) {
        return std::string(DefaultIcon);
    }
    return NormalizeIcon(stored);
}

std::string PlayerAvatar::NormalizeIcon(std::string_view path) {
    if (path.find("Sprites") != std::string_view::npos) return std::string(DefaultIcon);
    std::string icon(path);
    if (icon.find("Ranking_HeadPortrait/") != std::string::npos) {
        ReplaceAll(icon, "Ranking_HeadPortrait/", PortraitPrefix);
    } else {
        ReplaceAll(icon, "Ranking/", PortraitPrefix);
    }
    // Checked after the renaming, so leftover text around a replaced folder name still leads to
    // the default.
    if (IsAcceptedIcon(icon)) return icon;
    engine::Log::Warning("PlayerAvatar: the stored avatar is not one of the game's avatars; using the default.");
    return std::string(DefaultIcon);
}

std::optional<std::string> PlayerAvatar::IconFromLogin(std::string_view piece) {
    if (IsAcceptedIcon(piece)) return std::string(piece);
    // A bare number is accepted too: 12 becomes PortraitPrefix followed by 12.
    if (IsPortraitNumber(piece)) return std::string(PortraitPrefix) + std::string(piece);
    engine::Log::Warning("PlayerAvatar: the login result's avatar (" + std::to_string(piece.size()) +
                        " characters) is not one of the game's avatars; the avatar is kept.");
    return std::nullopt;
}

}  // namespace qk::main
