// The expectation of the growing-chance draw, summed attempt by attempt.
#include "framework/core/GrowChanceExpectationCalculater.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "runtime/appfw/text/TextFormat.h"
#include "runtime/engine/core/Log.h"

namespace qk {
namespace {

// Turns the three rate texts into numbers, then walks the attempts once, carrying the probability
// that all earlier ones failed. The texts are all parsed before a field is assigned, so a bad one
// leaves the previous rates and result standing.
std::optional<double> ParseDecimal(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "0.05x" would yield 0.05 without
    // the end check.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

void GrowChanceExpectationCalculater::CalculateExpectation() {
    const std::optional<double> grow = ParseDecimal(SGrowRate);
    const std::optional<double> min = ParseDecimal(SMinRate);
    const std::optional<double> max = ParseDecimal(SMaxRate);
    if (!grow || !min || !max) {
        engine::Log::Warning("GrowChanceExpectationCalculater: the rates '" + SGrowRate + "', '" + SMinRate + "', '" +
                             SMaxRate + "' are not all decimals.");
        return;
    }
    GrowRate = *grow;
    MinRate = *min;
    MaxRate = std::min(*max, 1.0);

    double expectation = 0.0;
    double allFailedBefore = 1.0;
    for (unsigned i = 0; i < MaxCaculateTimes; ++i) {
        // With minimum 0.5, growth 0.5 and maximum 1, attempt 0 adds 1 * 0.5 * 1 = 0.5 and attempt
        // 1 adds 2 * 1 * 0.5 = 1, giving 1.5.
        const double chance = std::min(MinRate + GrowRate * i, MaxRate);
        expectation += (i + 1) * chance * allFailedBefore;
        allFailedBefore *= 1.0 - chance;
        // After a certain success allFailedBefore is 0 and later terms add nothing. With a maximum
        // below 1 only MaxCaculateTimes ends the loop, and the attempts beyond it are left out of
        // the sum.
        if (chance >= 1.0) break;
    }
    Expectation = expectation;
    SExpectation = appfw::Format("{0}", Expectation);
    engine::Log::Info("期望次数:" + SExpectation);
    if (Expectation > 0.0) engine::Log::Info(appfw::Format("期望概率:{0}", 1.0 / Expectation));
}

}  // namespace qk
