// The refusal of JSON records to be read as data-table rows: a record class given to a table by
// mistake fails that table's load with a clear error.
#include "framework/core/QKModelBase.h"

#include <typeinfo>

namespace qk {
namespace {

bool RefuseRow(const QKModelBase& record) {
    QKDebug::Error("QKModelBase: '" + appfw::ReadableTypeName(typeid(record)) + "' is not a data-table row.");
    return false;
}

}  // namespace

bool QKModelBase::ParseDataRow(std::string_view, appfw::UserData) { return RefuseRow(*this); }

bool QKModelBase::ParseDataRow(std::span<const std::uint8_t>, appfw::UserData) { return RefuseRow(*this); }

}  // namespace qk
