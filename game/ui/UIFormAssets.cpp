// Form template paths by id under the layout choice: the choice's answer checked once per change, and
// one record per form and layout that stays as it was built.
#include "game/ui/UIFormAssets.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string_view>

#include "framework/core/AssetUtility.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/platform/QKConstant.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/core/Log.h"

namespace qk::main::UIFormAssets {
namespace {

// One form id: the choice's last answer, what it chose, and the records of every layout it opened.
struct FormEntry {
    bool answered = false;  // answer and chosen hold a checked answer of the present choice
    std::string answer;
    std::string chosen;           // answer when it passed the checks, else empty (the row's own layout)
    std::deque<Record> records;   // a deque, so that records keep their addresses as it grows
    const Record* current = nullptr;
};

LayoutChoice& Choice() {
    static LayoutChoice choice;
    return choice;
}

std::map<int, FormEntry>& Entries() {
    static std::map<int, FormEntry> entries;
    return entries;
}

const bool kResetAdded =
    ProcessStateResets::Add(ResetLayer::Game, "UIExtension form assets", [] { Entries().clear(); }, ResetKind::Cache);

bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string PathOf(std::string_view layout, const QKUIFormInfo& row) {
    return AssetUtility::GetUIFormAsset(layout, row.ModuleName(), QKConstant::Standard::PATH_UI);
}

// The answer when the row may open it instead of its own layout, else empty (logged).
std::string Checked(const std::string& answer, const QKUIFormInfo& row) {
    if (answer.empty()) return {};
    // The name may come from remote configuration: it never leaves the row's module folder.
    if (!IsPlainName(answer)) {
        engine::Log::Warning("UIExtension: layout '" + answer + "' for form " + std::to_string(row.Id()) +
                             " is not a plain name, the form's own layout opens");
        return {};
    }
    const std::string asset = PathOf(answer, row);
    const engine::AssetSystem* assets = engine::AssetSystem::Current();
    if (!assets || !assets->Source().FindFile(asset).Ok()) {
        engine::Log::Warning("UIExtension: layout '" + asset + "' is not among the assets, the form's own layout opens");
        return {};
    }
    return answer;
}

}  // namespace

bool Record::HasTemplate() const {
    if (found) return true;
    const engine::AssetSystem* assets = engine::AssetSystem::Current();
    found = !path.empty() && assets && assets->Source().FindFile(path).Ok();
    return found;
}

void SetLayoutChoice(LayoutChoice choice) {
    Choice() = std::move(choice);
    for (auto& [id, entry] : Entries()) entry.answered = false;
}

const Record& Of(const QKUIFormInfo& row) {
    FormEntry& entry = Entries()[row.Id()];
    const LayoutChoice& choice = Choice();
    std::string answer = choice ? choice(row.Id()) : std::string();
    if (!entry.answered || answer != entry.answer) {
        entry.chosen = Checked(answer, row);
        entry.answer = std::move(answer);
        entry.answered = true;
    }
    const std::string& layout = entry.chosen.empty() ? row.AssetName() : entry.chosen;
    const Record* current = entry.current;
    if (!current || current->layout != layout || current->module != row.ModuleName()) {
        const auto same = [&](const Record& record) { return record.layout == layout && record.module == row.ModuleName(); };
        const auto found = std::find_if(entry.records.begin(), entry.records.end(), same);
        current = found != entry.records.end() ? &*found
                                               : &entry.records.emplace_back(Record{layout, row.ModuleName(), PathOf(layout, row), false});
        entry.current = current;
    }
    return *current;
}

}  // namespace qk::main::UIFormAssets
