// The FaceInfo table's row. One face the player can own and wear (Id = face id, also its NewExpressionInfo row); the
// face page lists the rows on sale, and AI snakes without a head of their own wear one of them.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto FaceInfoSchema = qk::MakeSchema("FaceInfo", {
    {"FaceName", qk::ColumnType::String},
    {"AssetPath", qk::ColumnType::String},
    {"IconName", qk::ColumnType::String},
    {"ModelIds", qk::ColumnType::String},
    {"Cost", qk::ColumnType::Int},
    {"IsSell", qk::ColumnType::Bool},
});

class QKFaceInfo final : public qk::QKDataRow<FaceInfoSchema> {
public:
    // Not read.
    const std::string& FaceName() const { return String<"FaceName">(); }
    // Prefix of the face's icon sprites (the sprite is this plus an icon name).
    const std::string& AssetPath() const { return String<"AssetPath">(); }
    // Icon names separated by '|'; the face page shows at most six.
    const std::string& IconName() const { return String<"IconName">(); }
    // Integers separated by '|', one per icon name; not used further.
    const std::string& ModelIds() const { return String<"ModelIds">(); }
    // Price in coins (goods 11001); 0: owned from the first start.
    int Cost() const { return Int<"Cost">(); }
    // Offered on the face page and worn by AI snakes.
    bool IsSell() const { return Bool<"IsSell">(); }
};

}  // namespace qk::main
