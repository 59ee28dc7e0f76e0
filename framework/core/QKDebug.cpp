// The logging gate and the one writer behind every QKDebug operation, so that every entry has the
// same layout and the gate is decided in one place.
#include "framework/core/QKDebug.h"

#include <array>

#include "framework/core/GameEntryBase.h"
#include "framework/core/NativeDiagnostics.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKString.h"
#include "runtime/engine/core/Log.h"

namespace qk {
namespace {

constexpr std::string_view kFlowColour = "FFCC00";
constexpr std::string_view kStepColour = "3CE310";
constexpr std::string_view kErrorColour = "FF0008";

// No gate here: each gated caller tests IsDeBug first. The stack goes out twice, once inside the
// laid-out text and once as the log's own argument.
void Write(engine::LogType type, std::string_view message, std::string_view stack) {
    engine::Log::Write(type, QKDebug::Layout(message, stack), stack);
}

}  // namespace

// The two pointer tests come first because the rest dereferences both, so gated lines are dropped
// until both components are registered.
bool QKDebug::IsDeBug() {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    const NativeDiagnostics* platform = NativeDiagnostics::Registered();
    return config && platform && (config->CustomBool("ShowAllLog") || platform->IsNativeDebug());
}

void QKDebug::Log(std::string_view message, std::string_view, std::string_view stack) {
    if (IsDeBug()) Write(engine::LogType::Log, message, stack);
}

void QKDebug::Info(std::string_view message) { Log(message); }

// Neither colour nor stack has a default, so a call with two texts can only mean the tag form.
void QKDebug::Info(std::string_view message, std::string_view colour, std::string_view stack) {
    Log(message, colour, stack);
}

// Tests the gate before formatting, so nothing is built while debugging is off; Log then tests it
// again. Tag "Level" with message "3" becomes "Level=3".
void QKDebug::Info(std::string_view tag, std::string_view message) {
    if (IsDeBug()) Info(QKString::Format("{0}={1}", tag, message), kStepColour, {});
}

void QKDebug::LogWarning(std::string_view message, std::string_view stack) {
    if (IsDeBug()) Write(engine::LogType::Warning, message, stack);
}

void QKDebug::LogError(std::string_view message, std::string_view stack) { Log(message, kErrorColour, stack); }

// Needs no registered component, so start-up failures can be reported too, such as the missing
// settings component in QKDictionaryData::Instance.
void QKDebug::Error(std::string_view message, std::string_view stack) { Write(engine::LogType::Error, message, stack); }

void QKDebug::LogI(std::string_view format, const Argument& a0, const Argument& a1, const Argument& a2,
                   const Argument& a3) {
    if (IsDeBug()) Info(GetMessage(format, a0, a1, a2, a3), kStepColour, {});
}

void QKDebug::LogD(std::string_view format, const Argument& a0, const Argument& a1, const Argument& a2,
                   const Argument& a3) {
    if (IsDeBug()) Log(GetMessage(format, a0, a1, a2, a3), kFlowColour);
}

void QKDebug::LogDR(std::string_view format, const Argument& a0, const Argument& a1, const Argument& a2,
                    const Argument& a3) {
    if (IsDeBug()) LogError(GetMessage(format, a0, a1, a2, a3));
}

// The test here is the only gate on this path, since Error has none. GetMessage's fourth argument
// stays at its empty default.
void QKDebug::LogEST(std::string_view stack, std::string_view format, const Argument& a0, const Argument& a1,
                     const Argument& a2) {
    if (IsDeBug()) Error(GetMessage(format, a0, a1, a2), stack);
}

std::string QKDebug::GetMessage(std::string_view format, const Argument& a0, const Argument& a1, const Argument& a2,
                                const Argument& a3) {
    const std::array<const Argument*, 4> given{&a0, &a1, &a2, &a3};
    // The false values are placeholders; the span passed to Format covers only the first count
    // elements, so they are never formatted.
    std::array<appfw::FormatArg, 4> present{false, false, false, false};
    std::size_t count = 0;
    // The bounds test must precede the element access. With 5, nothing, 7 the loop stops at count
    // 1, and the 7 is ignored.
    while (count < given.size() && given[count]->has_value()) {
        present[count] = **given[count];
        ++count;
    }
    // Without arguments the text skips Format, so braces in a plain message stay as they are.
    if (count == 0) return std::string(format);
    return appfw::Format(format, std::span<const appfw::FormatArg>(present.data(), count));
}

std::string QKDebug::OutLogMessage(std::string_view stack) { return "\n" + std::string(stack); }

std::string QKDebug::Layout(std::string_view message, std::string_view stack) {
    std::string text;
    // The fixed parts take 9 characters: 5 for "[QK] ", 3 for " \n " and 1 for the line feed
    // before the stack. Reserving 10 therefore lets the text grow without reallocating.
    text.reserve(message.size() + stack.size() + 10);
    text.append("[QK] ").append(message).append(" \n ").append(OutLogMessage(stack));
    return text;
}

}  // namespace qk
