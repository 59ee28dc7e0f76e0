// The one operation of the key/value helper the store can not answer: listing its keys, refused with
// a warning so that a caller sees why it got nothing.
#include "framework/core/KeyValueSettingHelper.h"

#include "runtime/engine/core/Log.h"

namespace qk {

std::vector<std::string> KeyValueSettingHelper::GetAllSettingNames() const {
    engine::Log::Warning("GetAllSettingNames is not supported.");
    return {};
}

}  // namespace qk
