// The image caches' shutdown step, called by the framework shutdown on restart and quit; the caches
// themselves arrive with the image loading of the UI.
#include "framework/ui/UIUtils.h"

namespace qk {

// No image cache exists yet, so there is nothing to let go.
void UIUtils::CleanCache() {}

}  // namespace qk
