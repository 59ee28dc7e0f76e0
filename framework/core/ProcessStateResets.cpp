// The list of added resets, kept sorted in run order.
#include "framework/core/ProcessStateResets.h"

#include <algorithm>
#include <tuple>

namespace qk {
namespace {

struct Entry {
    ResetLayer layer;
    std::string_view name;
    ProcessStateResets::Reset reset;
    ResetKind kind;

    bool operator<(const Entry& other) const { return std::tie(layer, name) < std::tie(other.layer, other.name); }
};

// Made on first use, so an Add from any static initialiser finds it.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool ProcessStateResets::Add(ResetLayer layer, std::string_view name, Reset reset, ResetKind kind) {
    std::vector<Entry>& entries = Entries();
    if (std::none_of(entries.begin(), entries.end(), [name](const Entry& e) { return e.name == name; })) {
        const Entry entry{layer, name, reset, kind};
        entries.insert(std::upper_bound(entries.begin(), entries.end(), entry), entry);
    }
    return true;
}

void ProcessStateResets::RunAll() {
    for (const Entry& entry : Entries()) entry.reset();
}

void ProcessStateResets::RunCaches() {
    for (const Entry& entry : Entries())
        if (entry.kind == ResetKind::Cache) entry.reset();
}

std::vector<std::string_view> ProcessStateResets::Names() {
    std::vector<std::string_view> names;
    for (const Entry& entry : Entries()) names.push_back(entry.name);
    return names;
}

}  // namespace qk
