// The ParamInfo table's row. One named value kept as text and looked up by Id (1001 the body colour atlas, 1003 the
// team target score, 1004 the score that unlocks the score-unlock skin).
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto ParamInfoSchema = qk::MakeSchema("ParamInfo", {
    {"Value", qk::ColumnType::String},
});

class QKParamInfo final : public qk::QKDataRow<ParamInfoSchema> {
public:
    // The value, as text.
    const std::string& Value() const { return String<"Value">(); }

    // Value read as a decimal integer (the team target score, the unlock score); false, leaving value
    // as it was, when the text is not one.
    bool TryGetInt(int& value) const;
};

}  // namespace qk::main
