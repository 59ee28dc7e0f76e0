// The MapItemInfo table's row. One arena ground look the player can choose (Id = map id); a chosen id without a row
// falls back to the first row's sprite.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto MapItemInfoSchema = qk::MakeSchema("MapItemInfo", {
    {"IconAsset", qk::ColumnType::String},
    {"GameSpriteAsset", qk::ColumnType::String},
    {"BGAsset", qk::ColumnType::String},
    {"AllowSelect", qk::ColumnType::Bool},
});

class QKMapItemInfo final : public qk::QKDataRow<MapItemInfoSchema> {
public:
    // Icon of the map's choice button.
    const std::string& IconAsset() const { return String<"IconAsset">(); }
    // Sprite drawn on every map tile and on the preview.
    const std::string& GameSpriteAsset() const { return String<"GameSpriteAsset">(); }
    // Not read.
    const std::string& BGAsset() const { return String<"BGAsset">(); }
    // Offered in the settings.
    bool AllowSelect() const { return Bool<"AllowSelect">(); }
};

}  // namespace qk::main
