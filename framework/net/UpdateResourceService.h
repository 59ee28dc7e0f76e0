// The resource-update service: what a download of resource groups would keep. This game ships all of
// its resources, so the service holds its lists and does nothing with them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/QKInstance.h"
#include "framework/net/NetRecords.h"

namespace qk {

// Main thread only.
class UpdateResourceService : public QKInstance<UpdateResourceService> {
public:
    using CallBack = std::function<void(const UpdateData& progress)>;

    UpdateResourceService() = default;

    std::vector<std::string> ResourceGroups;    // the groups an update would fetch
    std::vector<UpdateData> UpdateDatas;        // one progress record per group
    std::map<std::string, CallBack> CallBacks;  // by name
};

}  // namespace qk
