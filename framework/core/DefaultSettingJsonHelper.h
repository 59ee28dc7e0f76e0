// The settings-file helper for records written by the JSON mapper.
#pragma once

#include "framework/core/DefaultSettingHelper.h"

namespace qk {

// The same file and table as DefaultSettingHelper. Records already go through the mapper whatever the
// helper (the settings component picks the codec by the record's type), so nothing else differs.
class DefaultSettingJsonHelper final : public DefaultSettingHelper {
public:
    using DefaultSettingHelper::DefaultSettingHelper;
};

}  // namespace qk
