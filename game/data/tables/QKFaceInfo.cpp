// The face row's variant lists read defensively: a short list or a piece that is no number never
// indexes past the end or stops the table from loading.
#include "game/data/tables/QKFaceInfo.h"

#include <algorithm>
#include <string_view>

#include "framework/datatable/CellRules.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

// Splits a face row's two '|' lists, icon names and model ids, which are paired by position. Both
// parse overloads let the base class read the row, then log the first problem found and still
// accept it. The accessors split the cell afresh on each call and store nothing, so they need only
// a parsed row.
constexpr char Separator = '|';

// The pieces are views into the cell's text and must not outlive it. Empty pieces count: "a||b"
// gives three, "a|" gives two.
std::vector<std::string_view> Pieces(std::string_view cell) {
    std::vector<std::string_view> pieces;
    // Without this, an empty cell would give one empty piece instead of none.
    if (cell.empty()) return pieces;
    for (;;) {
        const std::size_t bar = cell.find(Separator);
        pieces.push_back(cell.substr(0, bar));
        if (bar == std::string_view::npos) return pieces;
        cell.remove_prefix(bar + 1);
    }
}

}  // namespace

bool QKFaceInfo::ParseDataRow(std::string_view dataRowText, appfw::UserData userData) {
    if (!QKDataRow::ParseDataRow(dataRowText, userData)) return false;
    if (const std::string problems = Problems(); !problems.empty()) engine::Log::Warning(problems);
    return true;
}

bool QKFaceInfo::ParseDataRow(std::span<const std::uint8_t> dataRowBytes, appfw::UserData userData) {
    if (!QKDataRow::ParseDataRow(dataRowBytes, userData)) return false;
    if (const std::string problems = Problems(); !problems.empty()) engine::Log::Warning(problems);
    return true;
}

std::vector<std::string> QKFaceInfo::IconNames() const {
    std::vector<std::string> names;
    for (const std::string_view piece : Pieces(IconName())) names.emplace_back(piece);
    return names;
}

// A listed 0 can't be told from a missing or unreadable id.
int QKFaceInfo::ModelIdAt(int index) const {
    const std::vector<std::string_view> pieces = Pieces(ModelIds());
    int value = 0;
    if (index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return 0;
    return qk::ReadIntegerCell(pieces[static_cast<std::size_t>(index)], value) ? value : 0;
}

int QKFaceInfo::CellVariantCount() const {
    return std::min(CellVariants, static_cast<int>(Pieces(IconName()).size()));
}

// Stops at the first problem: a face on sale with four names and a bad model id reports only the
// four variants.
std::string QKFaceInfo::Problems() const {
    const std::vector<std::string_view> names = Pieces(IconName());
    const std::vector<std::string_view> models = Pieces(ModelIds());
    const std::string row = "FaceInfo row " + std::to_string(Id());
    if (IsSell() && names.size() < static_cast<std::size_t>(CellVariants))
        return row + " is on sale with " + std::to_string(names.size()) + " variants; its cell shows them and no more.";
    // This return also keeps models[i] below within range; ids beyond the last name go unchecked.
    if (models.size() < names.size())
        return row + " names " + std::to_string(names.size()) + " variants but only " + std::to_string(models.size()) +
               " model ids; the rest count as 0.";
    for (std::size_t i = 0; i < names.size(); ++i) {
        int value = 0;
        if (!qk::ReadIntegerCell(models[i], value))
            return row + " has model id '" + std::string(models[i]) + "' at " + std::to_string(i) + ", no whole number; it counts as 0.";
    }
    return {};
}

}  // namespace qk::main
