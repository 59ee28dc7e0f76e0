// The crash report's own log line; the hand-over to the native side joins it with the bridge. The
// line comes back through the log hook, which is why the hook guards against re-entry.
#include "framework/platform/PlatformComponentBase.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKDebug.h"

namespace qk {

void PlatformComponentBase::RecordCustomException(std::string_view name, std::string_view reason,
                                                  std::string_view stackTrace) {
    QKDebug::LogEST(stackTrace, "{0}-{1}", std::string(name), std::string(reason));
}

std::string PlatformComponentBase::GetChannel() const {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    return config ? config->ChannelName : std::string();
}

}  // namespace qk
