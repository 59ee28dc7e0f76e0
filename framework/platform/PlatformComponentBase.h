// The in-house component for the native platform SDK, as far as the framework core reaches it so far:
// the native debug switch read by the logging gate, the crash report of errors and exceptions, and
// the channel name sent with server requests.
#pragma once

#include <string>
#include <string_view>

#include "runtime/engine/scene/Component.h"

namespace qk {

// Registered as GameEntryBase::Platform (the game registers its own subclass). Main thread only.
class PlatformComponentBase : public engine::Behaviour<PlatformComponentBase> {
public:
    // The native side's debug switch; opens the logging gate like the custom value "ShowAllLog".
    bool IsDebug = false;

    // Reports an error or exception to the native crash reporter. Writes the error line
    // "{0}-{1}" (name, reason) with the stack to the engine's log first, which comes back through the
    // log hook (the hook does not forward its own re-entry).
    virtual void RecordCustomException(std::string_view name, std::string_view reason, std::string_view stackTrace);

    // The distribution channel. Without a native side the answer is the configuration component's
    // channel name ("default" unless the scene sets one), or empty without that component.
    virtual std::string GetChannel() const;
};

}  // namespace qk
