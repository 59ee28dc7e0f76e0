// The key/value-store settings helper for records written by the JSON mapper.
#pragma once

#include "framework/core/KeyValueSettingHelper.h"

namespace qk {

// The same store as KeyValueSettingHelper. Records already go through the mapper whatever the helper
// (the settings component picks the codec by the record's type), so nothing else differs.
class KeyValueSettingJsonHelper final : public KeyValueSettingHelper {
public:
    using KeyValueSettingHelper::KeyValueSettingHelper;
};

}  // namespace qk
