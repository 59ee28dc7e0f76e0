// The FaceInfo table's row. One face the player can own and wear (Id = face id, also its NewExpressionInfo row); the
// face page lists the rows on sale, and AI snakes without a head of their own wear one of them.
#pragma once

#include <string>
#include <vector>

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

    // The variants a face cell shows.
    static constexpr int CellVariants = 6;

    // Checked after the row is read: a face on sale with fewer than six variants, or a model id that is
    // no whole number, is kept but logged, since its cell shows fewer icons than the others.
    bool ParseDataRow(std::string_view dataRowText, appfw::UserData userData) override;
    bool ParseDataRow(std::span<const std::uint8_t> dataRowBytes, appfw::UserData userData) override;

    // The variants' icon names, split at '|'; an empty cell has none.
    std::vector<std::string> IconNames() const;
    // Variant i's model id: 0 when the list has no whole number at i.
    int ModelIdAt(int index) const;
    // Variants a face cell shows: the first six at most.
    int CellVariantCount() const;
    // What is wrong with the row's variant lists, for the log; empty when nothing is.
    std::string Problems() const;
};

}  // namespace qk::main
