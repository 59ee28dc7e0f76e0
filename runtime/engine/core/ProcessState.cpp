// The runtime's process-state reset, one setting after another (none depends on another).
#include "runtime/engine/core/ProcessState.h"

#include <optional>

#include "runtime/engine/device/JavaClass.h"
#include "runtime/engine/device/NetworkReachability.h"
#include "runtime/engine/device/SystemBrowser.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/scene/LayerMask.h"
#include "runtime/engine/time/Time.h"

namespace engine {

// Puts process-wide settings back to their starting values through the modules that hold them.
// Where a module is given a value rather than a reset call, that value is the default: no network
// override, a 1280 by 720 screen, an empty opener.
void ResetProcessState() {
    Time::Reset();
    SortingLayer::ResetLayers();
    LayerMask::ResetLayerNames();
    InternetReachability::SetOverride(std::nullopt);
    RenderWorld::SetScreenSize({1280, 720});
    JavaBridge::ForgetReportedClasses();
    SystemBrowser::SetOpener({});
}

}  // namespace engine
