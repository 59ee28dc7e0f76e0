// AnimationClip: keyframed properties of an object and its children over time, plus named events at
// times; what one animator state plays. Read from JSON by AnimationJson.h or built in code.
#pragma once

#include <string>
#include <vector>

#include "runtime/engine/animation/AnimationCurve.h"

namespace engine {

// One animated float: `Path` names the object from the animator's own (child names joined by '/',
// "" for the animator's object), `Property` what is set on it (see AnimatedProperty.h).
struct AnimationTrack {
    std::string Path;
    std::string Property;
    AnimationCurve Curve;
};

// Fired once each time playback passes Time (clip seconds); the parameters are free for the receiver.
struct AnimationEvent {
    float Time = 0.0f;
    std::string FunctionName;
    float FloatParameter = 0.0f;
    int IntParameter = 0;
    std::string StringParameter;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    // Seconds of one pass. Unless set, the time of the last key or event.
    float Length() const { return m_Length >= 0.0f ? m_Length : m_ContentLength; }
    void SetLength(float seconds) { m_Length = seconds; }
    // A looping clip starts again after Length; otherwise it holds its last pose.
    bool IsLooping() const { return m_Loop; }
    void SetLooping(bool loop) { m_Loop = loop; }

    void AddTrack(AnimationTrack track);
    // Events are kept in time order (stable for equal times).
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationTrack>& Tracks() const { return m_Tracks; }
    const std::vector<AnimationEvent>& Events() const { return m_Events; }

private:
    std::string m_Name;
    std::vector<AnimationTrack> m_Tracks;
    std::vector<AnimationEvent> m_Events;
    float m_Length = -1.0f;  // negative: not set
    float m_ContentLength = 0.0f;
    bool m_Loop = false;
};

}  // namespace engine
