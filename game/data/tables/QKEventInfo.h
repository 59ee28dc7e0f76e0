// The EventInfo table's row. One analytics event that may be sent, keyed by EventName (the Id is not used); an event
// whose name has no row is dropped.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto EventInfoSchema = qk::MakeSchema("EventInfo", {
    {"EventName", qk::ColumnType::String},
    {"Firebase", qk::ColumnType::Bool},
    {"Vatu", qk::ColumnType::Bool},
    {"Pivra", qk::ColumnType::Bool},
});

class QKEventInfo final : public qk::QKDataRow<EventInfoSchema> {
public:
    // The lookup key: exact and case-sensitive, unique in the table.
    const std::string& EventName() const { return String<"EventName">(); }
    // Goes to the platform's standard analytics call.
    bool Firebase() const { return Bool<"Firebase">(); }
    // Goes to the Vatu outlet.
    bool Vatu() const { return Bool<"Vatu">(); }
    // Goes to the Pivra outlet, the name in lower case.
    bool Pivra() const { return Bool<"Pivra">(); }
};

}  // namespace qk::main
