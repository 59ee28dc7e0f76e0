// The SoundInfo table's row. One sound effect (Id = sound id). Its text form differs from the common layout: Sound
// is in cell 2 (the description cell of other tables), the other columns from cell 3.
#pragma once

#include <string>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto SoundInfoSchema = qk::MakeSchema("SoundInfo", {
    {"Sound", qk::ColumnType::String, 2},
    {"AssetName", qk::ColumnType::String},
    {"Volume", qk::ColumnType::Float},
    {"Priority", qk::ColumnType::Int},
});

class QKSoundInfo final : public qk::QKDataRow<SoundInfoSchema> {
public:
    // The sound's name; not read.
    const std::string& Sound() const { return String<"Sound">(); }
    // Sound asset file name without extension.
    const std::string& AssetName() const { return String<"AssetName">(); }
    // Playback volume within the sound group.
    float Volume() const { return Float<"Volume">(); }
    // Playback priority.
    int Priority() const { return Int<"Priority">(); }
};

}  // namespace qk::main
