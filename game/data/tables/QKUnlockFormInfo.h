// The UnlockFormInfo table's row. One form that unlocks after a number of finished battles. Its columns are declared
// once, in the schema below.
#pragma once


#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto UnlockFormInfoSchema = qk::MakeSchema("UnlockFormInfo", {
    {"FormId", qk::ColumnType::Int},
    {"UnlockLevel", qk::ColumnType::Int},
});

class QKUnlockFormInfo final : public qk::QKDataRow<UnlockFormInfoSchema> {
public:
    // The form (UIFormId value).
    int FormId() const { return Int<"FormId">(); }
    // Battles finished needed to unlock it.
    int UnlockLevel() const { return Int<"UnlockLevel">(); }
};

}  // namespace qk::main
