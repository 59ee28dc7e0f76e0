// The SceneInfo table's row. One scene; no code reads it, as no procedure changes the scene. Its columns are
// declared once, in the schema below.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto SceneInfoSchema = qk::MakeSchema("SceneInfo", {
    {"AssetName", qk::ColumnType::String},
    {"BackgroundMusicId", qk::ColumnType::Int},
});

class QKSceneInfo final : public qk::QKDataRow<SceneInfoSchema> {
public:
    // Not read.
    const std::string& AssetName() const { return String<"AssetName">(); }
    // Not read.
    int BackgroundMusicId() const { return Int<"BackgroundMusicId">(); }
};

}  // namespace qk::main
