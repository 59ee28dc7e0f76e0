// The RedDotInfo table's row. A badge id; the row holds only its Id (text cell 1; binary: the Id only) and no code
// reads it.
#pragma once

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto RedDotInfoSchema = qk::MakeSchema("RedDotInfo");

class QKRedDotInfo final : public qk::QKDataRow<RedDotInfoSchema> {};

}  // namespace qk::main
