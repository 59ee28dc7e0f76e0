// The UI registry's single instance.
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine::detail {

UIRegistry& UIRegistry::Get() {
    static UIRegistry registry;
    return registry;
}

}  // namespace engine::detail
