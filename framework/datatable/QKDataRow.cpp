// The one log line of a row that fails to parse; the data-table component then reports the whole
// table as failed, naming the line or record.
#include "framework/datatable/QKDataRow.h"

#include "runtime/engine/core/Log.h"

namespace qk {

void LogDataRowFailure(std::string_view tableName, const std::string& error) {
    engine::Log::Error("QK" + std::string(tableName) + ": " + error);
}

}  // namespace qk
