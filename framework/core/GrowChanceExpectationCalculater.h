// A designers' tool on a scene object: the expected number of attempts until a success whose chance
// starts at a minimum and grows by a step per failed attempt up to a maximum.
#pragma once

#include <string>

#include "runtime/engine/scene/Component.h"

namespace qk {

// Nothing in the game calls it; designers fill the texts and run CalculateExpectation.
class GrowChanceExpectationCalculater : public engine::Behaviour<GrowChanceExpectationCalculater> {
public:
    std::string SGrowRate;               // chance added per failed attempt, as a decimal text ("0.05")
    std::string SMinRate;                // chance of the first attempt
    std::string SMaxRate;                // the chance never grows past it (capped at 1)
    unsigned MaxCaculateTimes = 0;       // attempts summed at most; 0 sums none
    std::string SExpectation;            // the result, as text

    double GrowRate = 0.0;
    double MinRate = 0.0;
    double MaxRate = 0.0;
    double Expectation = 0.0;

    // Chance of attempt i: p(i) = min(MinRate + GrowRate * i, MaxRate); chance that attempt i is the
    // first success: p(i) times the product of (1 - p(j)) over the earlier attempts. Expectation is
    // the sum of (i + 1) times that, up to the attempt whose chance reaches 1 or MaxCaculateTimes
    // attempts. Logs "期望次数:" with it and "期望概率:" with its inverse (not when it is 0). A rate
    // that is not a decimal logs a warning and changes nothing.
    void CalculateExpectation();
};

}  // namespace qk
