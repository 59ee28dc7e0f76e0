// Animator playback: parameters, entering states, sampling clips, firing events once per pass and
// taking transitions.
#include "runtime/engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/time/Time.h"

namespace engine {
namespace {

// A very fast loop over a very short clip fires each event at most this many times in one step.
constexpr int kMaximumPassesPerStep = 64;

// CurrentStateName returns a reference, so the name for "no state" has to be an object that
// outlives the call.
const std::string kNoState;

}  // namespace

// Bindings are left behind because they were made against the other animator's object; the copy
// makes its own on entering a state. Its m_State starts at -1, so OnEnable enters the default
// state.
Animator::Animator(const Animator& other)
    : Behaviour(other), m_Controller(other.m_Controller), m_Speed(other.m_Speed), m_UpdateMode(other.m_UpdateMode) {
    ResetParameters();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_Controller = std::move(controller);
    // Forgetting the state before the entry below means that no exit signal is emitted for it.
    m_State = -1;
    // Bindings are found by raw clip address, so the old controller's must go: a new clip
    // allocated at a freed address would match them.
    m_Bindings.clear();
    m_CurrentBindings = -1;
    ResetParameters();
    if (IsActiveAndEnabled() && m_Controller) EnterState(m_Controller->DefaultState(), 0.0f);
}

// Keeps m_Values at one entry per parameter, in the controller's order; the setters and CanTake
// index it without a bounds check. A trigger starts unset even if its DefaultValue is true.
void Animator::ResetParameters() {
    m_Values.clear();
    if (!m_Controller) return;
    for (const AnimatorParameter& p : m_Controller->Parameters())
        m_Values.push_back(p.Type == AnimatorParameterType::Bool && p.DefaultValue ? 1 : 0);
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    const int index = m_Controller ? m_Controller->FindParameter(name) : -1;
    // A missing controller also gives -1, and testing that first keeps the type check from
    // dereferencing it.
    if (index < 0 || m_Controller->Parameters()[static_cast<std::size_t>(index)].Type != type) {
        Log::Error("Animator on '" + gameObject().Name() + "': no " +
                   (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter '" + std::string(name) +
                   "'");
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && m_Values[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0)
        m_Values[static_cast<std::size_t>(i)] = 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int state = m_Controller ? m_Controller->FindState(stateName) : -1;
    if (state < 0) {
        Log::Error("Animator on '" + gameObject().Name() + "': no state '" + std::string(stateName) + "' to play");
        return;
    }
    const float length = m_Controller->States()[static_cast<std::size_t>(state)].PassLength();
    // A 2-second state played at 0.5 starts at 1 second. A start above 0 makes EnterState leave
    // out the events at 0.
    EnterState(state, std::max(normalizedTime, 0.0f) * length);
}

const AnimatorState* Animator::State() const {
    return m_Controller && m_State >= 0 ? &m_Controller->States()[static_cast<std::size_t>(m_State)] : nullptr;
}

bool Animator::IsInState(std::string_view stateName) const {
    const AnimatorState* state = State();
    return state && state->Name == stateName;
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorState* state = State();
    return state ? state->Name : kNoState;
}

double Animator::NormalizedAt(double time) const {
    const AnimatorState* state = State();
    if (!state) return 0.0;
    const float length = state->PassLength();
    // A state without length counts as finished, which avoids the division and lets an exit time
    // of 1 pass on the first step.
    return length > 0.0f ? time / length : 1.0;
}

float Animator::NormalizedTime() const { return static_cast<float>(NormalizedAt(m_Time)); }

float Animator::CurrentStateLength() const {
    const AnimatorState* state = State();
    return state ? state->PassLength() : 0.0f;
}

void Animator::SetPropertySetter(std::string path, std::string property, std::function<void(float)> setter) {
    std::erase_if(m_Setters, [&](const CustomSetter& s) { return s.path == path && s.property == property; });
    m_Setters.push_back({std::move(path), std::move(property), std::move(setter)});
    Rebind();
}

void Animator::Rebind() {
    m_Bindings.clear();
    const AnimatorState* state = State();
    // Just the current state's clip is bound here; the others are bound again when a state using
    // them is entered.
    m_CurrentBindings = state ? BindingsFor(state->Clip.get()) : -1;
}

// Binds a clip on first use and returns its index in m_Bindings, so states that share a clip share
// one set and a missing target is warned about once until the bindings are cleared. An index stays
// valid when the vector grows, where a pointer would not.
int Animator::BindingsFor(const AnimationClip* clip) {
    if (!clip) return -1;
    for (std::size_t i = 0; i < m_Bindings.size(); ++i)
        if (m_Bindings[i].clip == clip) return static_cast<int>(i);
    ClipBindings bindings{clip, {}};
    for (const AnimationTrack& track : clip->Tracks()) {
        const auto custom = std::find_if(m_Setters.begin(), m_Setters.end(), [&](const CustomSetter& s) {
            return s.path == track.Path && s.property == track.Property;
        });
        // An unbound track keeps its slot, because Sample pairs bindings with tracks by index.
        bindings.tracks.push_back(AnimatedPropertyBinding::Bind(gameObject(), track,
                                                                custom != m_Setters.end() ? custom->setter : nullptr));
        if (!bindings.tracks.back().IsBound())
            Log::Warning("Animator on '" + gameObject().Name() + "': clip '" + clip->Name() + "' animates '" +
                         track.Property + "' of '" + track.Path + "', which has no target; the track is skipped");
    }
    m_Bindings.push_back(std::move(bindings));
    return static_cast<int>(m_Bindings.size()) - 1;
}

void Animator::EnterState(int state, float time) {
    // Each signal below may run a handler that enters another state. The nested call raises
    // m_Entries, so this one sees a mismatch and stops rather than overwrite the newer state or
    // announce its own.
    const std::uint64_t entry = ++m_Entries;
    if (const AnimatorState* old = State()) {
        m_StateExited.Emit(old->Name);
        if (entry != m_Entries) return;
    }
    m_State = state;
    m_Time = time;
    const AnimatorState* current = State();
    // A controller without states gives -1 as its default, and the entry ends here with no signal.
    if (!current) return;
    m_CurrentBindings = BindingsFor(current->Clip.get());
    // The pose is applied before any event or enter signal, so handlers find the targets already
    // in the new state's first pose.
    Sample();
    if (time == 0.0f && current->Clip) {
        for (const AnimationEvent& event : current->Clip->Events()) {
            // Stopping at the first later event relies on the clip's events being in ascending
            // time.
            if (event.Time > 0.0f) break;
            m_EventFired.Emit(event);
            if (entry != m_Entries) return;
        }
    }
    m_StateEntered.Emit(current->Name);
}

void Animator::Sample() {
    const AnimatorState* state = State();
    if (!state || !state->Clip || m_CurrentBindings < 0) return;
    const AnimationClip& clip = *state->Clip;
    const double length = clip.Length();
    double t = m_Time;
    // m_Time itself is never wrapped, since FireEvents and NormalizedAt count passes from it. With
    // a length of 2, a time of 5 samples at 5 - 2 * 2 = 1, and a time of exactly 4 samples the
    // start.
    if (clip.IsLooping() && length > 0.0)
        t -= std::floor(t / length) * length;
    else
        t = std::min(t, length);
    const auto& bindings = m_Bindings[static_cast<std::size_t>(m_CurrentBindings)].tracks;
    const auto& tracks = clip.Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) bindings[i].Apply(tracks[i].Curve.Evaluate(static_cast<float>(t)));
}

bool Animator::FireEvents(double from, double to) {
    const AnimatorState* state = State();
    if (!state || !state->Clip || state->Clip->Events().empty() || to <= from) return true;
    const AnimationClip& clip = *state->Clip;
    const double length = clip.Length();
    const bool looping = clip.IsLooping() && length > 0.0;
    // Passes are numbered from 0. With a length of 1, a step from 0.4 to 1.6 covers passes 0 and
    // 1, so an event at 0.5 fires at 0.5 and again at 1.5. A clip that does not loop has pass 0
    // alone.
    const auto firstPass = looping ? static_cast<long long>(std::floor(from / length)) : 0;
    const auto lastPass = looping ? static_cast<long long>(std::floor(to / length)) : 0;
    const std::uint64_t entry = m_Entries;
    // When passes exceed the cap the earliest are dropped: for passes 0 to 100 the loop starts at
    // 37.
    for (auto pass = std::max(firstPass, lastPass - kMaximumPassesPerStep + 1); pass <= lastPass; ++pass) {
        const double start = static_cast<double>(pass) * (looping ? length : 0.0);
        for (const AnimationEvent& event : clip.Events()) {
            const double at = start + event.Time;
            // The open start keeps an event on a step boundary from firing in both steps, and
            // leaves the first pass's events at 0 to EnterState.
            if (at <= from || at > to) continue;
            m_EventFired.Emit(event);
            if (entry != m_Entries) return false;
        }
    }
    return true;
}

bool Animator::CanTake(const AnimatorTransition& transition, double previousNormalizedTime) const {
    if (!transition.HasExitTime && transition.Conditions.empty()) return false;
    if (transition.From == AnyState && transition.To == m_State && !transition.CanTransitionToSelf) return false;
    for (const AnimatorCondition& condition : transition.Conditions) {
        const bool value = m_Values[static_cast<std::size_t>(condition.Parameter)] != 0;
        // If needs the value set and IfNot needs it clear, so a mismatch with the mode refuses the
        // transition.
        if (value != (condition.Mode == AnimatorConditionMode::If)) return false;
    }
    if (!transition.HasExitTime) return true;
    const double now = NormalizedAt(m_Time);
    const double exit = transition.ExitTime;
    // Shifting by the exit time turns "passed that fraction" into a change of whole number. For an
    // exit of 0.25, going from 1.2 to 1.3 gives floor(0.95) = 0 and floor(1.05) = 1, so it is
    // taken. If a condition fails in that step, the chance returns with the next pass.
    if (State()->IsLooping() && exit < 1.0)
        return std::floor(previousNormalizedTime - exit) < std::floor(now - exit);
    return now >= exit;
}

bool Animator::TryTransitions(double previousNormalizedTime) {
    const auto& transitions = m_Controller->Transitions();
    for (const bool anyState : {true, false}) {
        for (const AnimatorTransition& transition : transitions) {
            if ((transition.From == AnyState) != anyState || (!anyState && transition.From != m_State)) continue;
            if (!CanTake(transition, previousNormalizedTime)) continue;
            // Triggers are cleared before the entry, so one set again by a handler during
            // EnterState is kept.
            for (const AnimatorCondition& condition : transition.Conditions)
                if (m_Controller->Parameters()[static_cast<std::size_t>(condition.Parameter)].Type ==
                    AnimatorParameterType::Trigger)
                    m_Values[static_cast<std::size_t>(condition.Parameter)] = 0;
            EnterState(transition.To, 0.0f);
            // One transition at most is taken per step, and the step's time beyond the exit point
            // is not carried into the new state.
            return true;
        }
    }
    return false;
}

void Animator::Advance(float deltaSeconds) {
    const AnimatorState* state = State();
    if (!state) return;
    // Clamping at 0 keeps playback from running backwards, which the event range and the loop
    // crossing test depend on. A step of 0 still tries the transitions.
    const double step = std::max(0.0, static_cast<double>(deltaSeconds) * m_Speed * state->Speed);
    const double from = m_Time;
    // Must be read before m_Time moves; CanTake compares it with the position after the step.
    const double previousNormalized = NormalizedAt(from);
    m_Time += step;
    Sample();
    // After a handler's state change, the earlier position belongs to the old state and must not
    // be tested against the new one.
    if (!FireEvents(from, m_Time)) return;
    TryTransitions(previousNormalized);
}

void Animator::OnEnable() {
    // SetController may already have entered a state, which must not be restarted here.
    if (m_Controller && m_State < 0) EnterState(m_Controller->DefaultState(), 0.0f);
}

// No exit signal is emitted. The bindings are kept for the next enabling, and m_State has to be -1
// for OnEnable to enter the default state.
void Animator::OnDisable() {
    m_State = -1;
    m_Time = 0.0;
    m_CurrentBindings = -1;
    ResetParameters();
}

void Animator::Update() {
    Advance(m_UpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
