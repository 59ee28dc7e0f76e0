// The one operation of the key/value helper the store can not answer.
#include "framework/core/KeyValueSettingHelper.h"

#include "runtime/engine/core/Log.h"

namespace qk {

std::vector<std::string> KeyValueSettingHelper::GetAllSettingNames() const {
    engine::Log::Warning("GetAllSettingNames is not supported.");
    return {};
}

}  // namespace qk
