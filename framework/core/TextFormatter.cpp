// Adapter from the localisation component's arguments to the framework's format arguments, so that
// localised texts take the same format items as every other text of the game.
#include "framework/core/TextFormatter.h"

#include <optional>
#include <variant>
#include <vector>

#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/appfw/text/TextFormat.h"

namespace qk {

void InstallTextFormatter(appfw::LocalizationComponent& localization) {
    localization.SetFormatter(
        [](std::string_view format, std::span<const appfw::StringArg> args) -> std::optional<std::string> {
            std::vector<appfw::FormatArg> items;
            items.reserve(args.size());
            for (const appfw::StringArg& arg : args) {
                std::visit([&items](const auto& value) { items.emplace_back(value); }, arg);
            }
            std::string text;
            if (!appfw::AppendFormat(text, format, items)) return std::nullopt;
            return text;
        });
}

}  // namespace qk
