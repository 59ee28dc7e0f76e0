// The parameter row's integer reading, by the table's own integer rule, so that a bad value is a
// failed reading rather than an exception or a silent zero.
#include "game/data/tables/QKParamInfo.h"

#include "framework/datatable/CellRules.h"

namespace qk::main {

bool QKParamInfo::TryGetInt(int& value) const {
    int parsed = 0;
    if (!qk::ReadIntegerCell(Value(), parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace qk::main
