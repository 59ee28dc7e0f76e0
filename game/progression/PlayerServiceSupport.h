// What the player service's source files share: the registered components it reaches at each call, its
// data tables, localised texts and the analytics calls of its settings and upgrades.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "runtime/appfw/datatable/DataTableComponent.h"

namespace qk::main::player_detail {

// The loaded table of that row type; null (nothing logged) before the tables are loaded.
template <class Row>
const appfw::DataTable<Row>* Table() {
    return GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<Row>() : nullptr;
}

// The text of a localisation key, "<NoKey>" and the key without a localisation component (the
// component's own text for a missing key).
std::string LocalizedText(std::string_view key);

// An analytics event through the SDK manager's accepted-and-dropped entry point, with ParameDict
// cleared and filled with the parameters.
void SendDroppedEvent(std::string_view eventName,
                      std::initializer_list<std::pair<std::string_view, std::string>> parameters = {});

}  // namespace qk::main::player_detail
