// The expression head's guarded animation draws: a list emptied by bad data gives no animation, never
// an index past its end.
#include "game/data/tables/QKNewExpressionInfo.h"

#include "game/data/DataDraws.h"

namespace qk::main {
namespace {

std::string_view DrawAnimation(const std::vector<std::string>& names) {
    const std::string* name = DataDraws::UniformItem(names);
    return name ? std::string_view(*name) : std::string_view();
}

}  // namespace

std::string_view QKNewExpressionInfo::RandomDeadAnimation() const { return DrawAnimation(Dead()); }

std::string_view QKNewExpressionInfo::RandomKillAnimation() const { return DrawAnimation(Kill()); }

}  // namespace qk::main
