// Animator: the component that plays an AnimatorController on its object: one current state whose
// clip sets properties over time, bool and trigger parameters, transitions, callbacks and events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/animation/AnimatedProperty.h"
#include "runtime/engine/animation/AnimatorController.h"
#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Component.h"

namespace engine {

class TemplateFields;

// Normal: game time (a time scale of 0 holds it). UnscaledTime: plays on while the game is paused.
enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };

// Playback, once per frame in the animator's Update: the state's time advances by the frame time ×
// Speed × the state's speed; the clip is sampled (a looping clip wraps, another holds its last pose);
// the events passed are fired, each once per pass (events at 0 fire when the state is entered); then
// the first transition that may be taken is (any-state ones first), entering the new state at time 0.
// Entering a state: the old state's exit signal, the new state's first pose, its events at 0, its
// enter signal. A handler that changes the state (Play, a trigger taken at once) ends the rest of the
// pass over the old state.
//
// Enabling enters the default state; disabling forgets the state and resets the parameters to their
// defaults, so a pooled form that opens again plays its opening state from the start.
class Animator final : public Behaviour<Animator> {
public:
    Animator() = default;
    // A copy plays the same controller at the same speed, starting afresh, with no listeners and no
    // custom setters (those were bound to the original's neighbours).
    Animator(const Animator& other);

    // Template fields, listed in InteractionRegistration.cpp.
    void ReadFields(TemplateFields& fields);

    // Replaces the controller: parameters reset, the default state entered when enabled. nullptr stops.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return m_Controller.get(); }

    // Unknown names, and a name of the other kind, log an error and change nothing (read false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Enters the state at once at `normalizedTime` (0 the start, 1 the end of the first pass). An
    // unknown state logs an error and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);

    // Factor on playback; 0 holds, negative values are taken as 0.
    float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed < 0.0f ? 0.0f : speed; }
    AnimatorUpdateMode UpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_UpdateMode = mode; }

    bool IsInState(std::string_view stateName) const;
    // "" when no state plays.
    const std::string& CurrentStateName() const;
    // Time in the state over its pass length: counts up through the passes of a looping state and past
    // 1 for one that holds its end. A state of length 0 reads 1 at once.
    float NormalizedTime() const;
    // Seconds of one pass of the current state (0 when none).
    float CurrentStateLength() const;

    // The state's name, after it became current / before it stops being current.
    Signal<const std::string&>& StateEntered() { return m_StateEntered; }
    Signal<const std::string&>& StateExited() { return m_StateExited; }
    Signal<const AnimationEvent&>& EventFired() { return m_EventFired; }

    // A setter for the tracks with this path and property, in place of the built-in lookup; the way to
    // play custom properties. Rebinds.
    void SetPropertySetter(std::string path, std::string property, std::function<void(float)> setter);
    // Looks the tracks' targets up again (after objects under the animator were added or renamed).
    void Rebind();

    // One playback step of `deltaSeconds` (before Speed); Update calls it with the frame's time.
    void Advance(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct ClipBindings {
        const AnimationClip* clip;
        std::vector<AnimatedPropertyBinding> tracks;  // one per track of the clip, in its order
    };
    struct CustomSetter {
        std::string path;
        std::string property;
        std::function<void(float)> setter;
    };

    const AnimatorState* State() const;
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    void ResetParameters();
    void EnterState(int state, float time);
    int BindingsFor(const AnimationClip* clip);
    void Sample();
    // Fires the events in (from, to] of playback time; false when a handler changed the state.
    bool FireEvents(double from, double to);
    bool TryTransitions(double previousNormalizedTime);
    bool CanTake(const AnimatorTransition& transition, double previousNormalizedTime) const;
    double NormalizedAt(double time) const;

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<char> m_Values;  // per parameter: the bool, or whether the trigger is set
    std::vector<ClipBindings> m_Bindings;
    std::vector<CustomSetter> m_Setters;
    int m_CurrentBindings = -1;  // index into m_Bindings
    int m_State = -1;
    double m_Time = 0.0;          // seconds of playback in the current state
    std::uint64_t m_Entries = 0;  // counts state entries, so a step can tell a handler changed the state
    float m_Speed = 1.0f;
    AnimatorUpdateMode m_UpdateMode = AnimatorUpdateMode::Normal;
    Signal<const std::string&> m_StateEntered;
    Signal<const std::string&> m_StateExited;
    Signal<const AnimationEvent&> m_EventFired;
};

}  // namespace engine
