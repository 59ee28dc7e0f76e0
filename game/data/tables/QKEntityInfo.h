// The EntityInfo table's row. One kind of shown entity (Id = entity type id); the entity show operations look the
// row up by the entity data's type id.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto EntityInfoSchema = qk::MakeSchema("EntityInfo", {
    {"AssetName", qk::ColumnType::String},
});

class QKEntityInfo final : public qk::QKDataRow<EntityInfoSchema> {
public:
    // Template asset name under Entity/.
    const std::string& AssetName() const { return String<"AssetName">(); }
};

}  // namespace qk::main
