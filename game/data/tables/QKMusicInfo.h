// The MusicInfo table's row. One background music (Id = music id). Its text form differs from the common layout:
// Sound is in cell 2 (the description cell of other tables), the other columns in cells 3 to 5.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto MusicInfoSchema = qk::MakeSchema("MusicInfo", {
    {"Sound", qk::ColumnType::String, 2},
    {"AssetName", qk::ColumnType::String},
    {"Priority", qk::ColumnType::Int},
    {"Volume", qk::ColumnType::Float},
});

class QKMusicInfo final : public qk::QKDataRow<MusicInfoSchema> {
public:
    // Not read.
    const std::string& Sound() const { return String<"Sound">(); }
    // Name of the music asset (an ogg sound).
    const std::string& AssetName() const { return String<"AssetName">(); }
    // Not read: music always plays at priority 64.
    int Priority() const { return Int<"Priority">(); }
    // Volume within the music's sound group.
    float Volume() const { return Float<"Volume">(); }
};

}  // namespace qk::main
