// The rules for the player's avatar path: the repair of paths stored by older versions, and the check
// that lets only the game's own avatar sprites in, so that no outside text is ever used as a path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qk::main {

// An avatar is a sprite path in the UI atlases: the default head, or one of the numbered portraits
// "PlayerIcon/ui_Common_portrait_<n>" (n a decimal number of one to three digits without a leading zero).
// Nothing else is accepted, whatever its source: the login result and old saves are outside input.
class PlayerAvatar {
public:
    static constexpr std::string_view DefaultIcon = "CommonHome/ZJM_tb_touxiang";
    static constexpr std::string_view PortraitPrefix = "PlayerIcon/ui_Common_portrait_";

    static bool IsAcceptedIcon(std::string_view path);

    // The avatar of a stored player record, repaired: an empty path, one containing "http" or one
    // longer than 40 characters is the default; then NormalizeIcon.
    static std::string RepairStoredIcon(std::string_view stored);
    // For stored and new records alike: a path containing "Sprites" becomes the default; otherwise every
    // "Ranking_HeadPortrait/", or failing that every "Ranking/", becomes the portrait prefix. A result
    // that is still not an accepted avatar becomes the default (logged).
    static std::string NormalizeIcon(std::string_view path);

    // The avatar named by the login result's avatar piece: an accepted avatar path, or a bare portrait
    // number ("12"). Anything else is refused with a warning (which does not repeat the text) and gives
    // nothing: the caller keeps the avatar it has.
    static std::optional<std::string> IconFromLogin(std::string_view piece);
};

}  // namespace qk::main
