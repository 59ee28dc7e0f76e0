// Building controllers and looking their parts up by name.
#include "runtime/engine/animation/AnimatorController.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

// Stores parameters, states and transitions in vectors and refers to them by position, so an index
// handed out stays valid as more are added. Transitions hold such indices, which means the
// parameters and states they use must be added first. Names are resolved by a linear scan that
// returns the first match, or -1.
template <class T>
int IndexOf(const std::vector<T>& items, std::string_view name) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.Name == name; });
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

int AnimatorController::AddParameter(AnimatorParameter parameter) {
    // The check vanishes where asserts are compiled out; a repeated name would then be stored but
    // not found, as lookup stops at the earlier one.
    assert(FindParameter(parameter.Name) < 0 && "parameter names must be unique");
    m_Parameters.push_back(std::move(parameter));
    return static_cast<int>(m_Parameters.size()) - 1;
}

int AnimatorController::AddState(AnimatorState state) {
    assert(FindState(state.Name) < 0 && "state names must be unique");
    m_States.push_back(std::move(state));
    return static_cast<int>(m_States.size()) - 1;
}

void AnimatorController::AddTransition(AnimatorTransition transition) {
    assert(transition.To >= 0 && transition.To < static_cast<int>(m_States.size()));
    assert(transition.From == AnyState ||
           (transition.From >= 0 && transition.From < static_cast<int>(m_States.size())));
    // The loop variable goes unused once asserts are compiled out, hence the attribute.
    for ([[maybe_unused]] const AnimatorCondition& c : transition.Conditions)
        assert(c.Parameter >= 0 && c.Parameter < static_cast<int>(m_Parameters.size()));
    m_Transitions.push_back(std::move(transition));
}

int AnimatorController::FindParameter(std::string_view name) const { return IndexOf(m_Parameters, name); }
int AnimatorController::FindState(std::string_view name) const { return IndexOf(m_States, name); }

}  // namespace engine
