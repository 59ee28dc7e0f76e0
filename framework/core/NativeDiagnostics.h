// What the framework's core asks of the native platform, kept apart from the platform module: the
// native debug switch and the crash reporter. The registered platform component provides both.
#pragma once

#include <string_view>

namespace qk {

// Main thread only.
class NativeDiagnostics {
public:
    // The registered platform component (GameEntryBase::Platform) seen as these hooks; null when none is
    // registered or it is gone.
    static NativeDiagnostics* Registered();

    // The native side's debug switch.
    virtual bool IsNativeDebug() const = 0;
    // Hands one error report (name, reason, stack) to the native crash reporter.
    virtual void RecordCustomException(std::string_view name, std::string_view reason,
                                       std::string_view stackTrace) = 0;

protected:
    NativeDiagnostics() = default;
    NativeDiagnostics(const NativeDiagnostics&) = default;
    NativeDiagnostics& operator=(const NativeDiagnostics&) = default;
    ~NativeDiagnostics() = default;
};

}  // namespace qk
