// The JSON readers of curves, clips and controllers: a reader object collects the first fault with
// where it is ("states[2].clip"), and everything read is thrown away when there is one.
#include "runtime/engine/animation/AnimationJson.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Parses JSON text and builds curves, clips and controllers from it, checking each member as it is
// read. Each public function makes one Reader, which carries the fault state through all nested
// calls. Helpers return a default value after a fault and let the caller go on, so code that acts
// on a value read has to look at the fault state first. At the end, a recorded fault is logged
// once with the source name and the caller gets an empty result, never a partly read one.
std::string At(const std::string& where, std::size_t index) { return where + "[" + std::to_string(index) + "]"; }

// Use one reader per document: the fault is never cleared, and once set it makes EachObject skip
// all further arrays.
class Reader {
public:
    bool Failed() const { return m_Failed; }

    void Fail(const std::string& where, const std::string& what) {
        // Later faults are often mere consequences of the first, such as a default value failing a
        // range check, so they are dropped.
        if (m_Failed) return;
        m_Failed = true;
        m_Where = where;
        m_What = what;
    }

    // Call only after a fault. An unknown clip in the third state of a controller reads: source
    // name, then states[2].clip names no clip, then the clip's name.
    void Report(std::string_view sourceName) const {
        Log::Error(std::string(sourceName) + ": " + m_Where + " " + m_What);
    }

    // A member that may be missing; a present one of the wrong kind fails.
    template <class T>
    std::optional<T> Optional(const json& object, const char* key, const std::string& where) {
        // A member that is present but null is not treated as missing: it matches no kind and so
        // fails.
        const auto it = object.find(key);
        if (it == object.end()) return std::nullopt;
        if (!Is<T>(*it)) {
            Fail(where + "." + key, std::string("is not ") + KindName<T>());
            return std::nullopt;
        }
        return it->get<T>();
    }

    // After a fault this returns an empty or zero value that looks like a real one, so check the
    // fault state before using it for a lookup.
    template <class T>
    T Required(const json& object, const char* key, const std::string& where) {
        if (!object.contains(key)) {
            Fail(where, std::string("needs ") + KindName<T>() + " \"" + key + "\"");
            return T{};
        }
        return Optional<T>(object, key, where).value_or(T{});
    }

    std::string Name(const json& object, const std::string& where) {
        std::string name = Required<std::string>(object, "name", where);
        if (!m_Failed && name.empty()) Fail(where + ".name", "is empty");
        return name;
    }

    // The negative value is still returned, and it is the recorded fault that keeps it out of the
    // result. Also used for a state's speed, which therefore cannot be negative.
    float Seconds(const json& object, const char* key, const std::string& where, float fallback) {
        const float value = Optional<float>(object, key, where).value_or(fallback);
        if (value < 0.0f) Fail(where + "." + key, "is negative");
        return value;
    }

    // Calls `read(item, where)` for each item of the array `object[key]` (a missing member is an empty
    // array); stops at the first fault. Items must be objects.
    template <class Read>
    void EachObject(const json& object, const char* key, const std::string& where, Read read) {
        const auto array = object.find(key);
        if (m_Failed || array == object.end()) return;
        // Members of the root are read with an empty `where`, which gives "states[2]" and not
        // ".states[2]".
        const std::string arrayWhere = where.empty() ? key : where + "." + key;
        if (!array->is_array()) return Fail(arrayWhere, "is not an array");
        // The callback returns nothing; it stops the loop by calling Fail on this reader.
        for (std::size_t i = 0; !m_Failed && i < array->size(); ++i) {
            const std::string itemWhere = At(arrayWhere, i);
            if (!(*array)[i].is_object()) return Fail(itemWhere, "is not an object");
            read((*array)[i], itemWhere);
        }
    }

    std::optional<AnimationCurve> Curve(const json& value, const std::string& where);
    std::shared_ptr<AnimationClip> Clip(const json& value, const std::string& where);
    std::shared_ptr<AnimatorController> Controller(const json& root,
                                                   std::span<const std::shared_ptr<const AnimationClip>> shared);

private:
    // A float member accepts whole numbers such as 2, but an int member refuses 2.0, because the
    // parser stores that as a floating-point number. Types other than text, bool and int are
    // tested as numbers.
    template <class T>
    static bool Is(const json& value) {
        if constexpr (std::is_same_v<T, std::string>)
            return value.is_string();
        else if constexpr (std::is_same_v<T, bool>)
            return value.is_boolean();
        else if constexpr (std::is_same_v<T, int>)
            return value.is_number_integer();
        else
            return value.is_number();
    }
    // Must branch on the same types as Is, or the message will name a different kind from the one
    // tested.
    template <class T>
    static const char* KindName() {
        if constexpr (std::is_same_v<T, std::string>)
            return "a text";
        else if constexpr (std::is_same_v<T, bool>)
            return "true or false";
        else if constexpr (std::is_same_v<T, int>)
            return "a whole number";
        else
            return "a number";
    }

    void Transition(const json& value, const std::string& where, AnimatorController& controller);

    bool m_Failed = false;
    std::string m_Where;
    std::string m_What;
};

std::optional<CurveWrapMode> WrapModeFromName(const std::string& name) {
    if (name == "clamp") return CurveWrapMode::Clamp;
    if (name == "loop") return CurveWrapMode::Loop;
    if (name == "pingPong") return CurveWrapMode::PingPong;
    return std::nullopt;
}

// Works in three steps: read and check the keys, let the interpolation mode set all tangents, then
// put the tangents given in the file over those. `value` may hold other members too; a clip passes
// its whole track object.
std::optional<AnimationCurve> Reader::Curve(const json& value, const std::string& where) {
    const auto keys = value.find("keys");
    if (keys == value.end() || !keys->is_array() || keys->empty()) {
        Fail(where, "needs a non-empty array \"keys\"");
        return std::nullopt;
    }
    // Kept apart from Keyframe because a tangent given as 0 must be told from one not given.
    struct Explicit {
        std::optional<float> in, out;
    };
    std::vector<Keyframe> frames;
    std::vector<Explicit> tangents;
    for (std::size_t i = 0; i < keys->size() && !m_Failed; ++i) {
        const json& key = (*keys)[i];
        const std::string keyWhere = At(where + ".keys", i);
        Keyframe frame;
        Explicit given;
        // The short form [0.5, 2] means time 0.5 and value 2, and its tangents come from the
        // interpolation mode.
        if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number()) {
            frame.Time = key[0].get<float>();
            frame.Value = key[1].get<float>();
        } else if (key.is_object()) {
            frame.Time = Required<float>(key, "time", keyWhere);
            frame.Value = Required<float>(key, "value", keyWhere);
            given.in = Optional<float>(key, "inTangent", keyWhere);
            given.out = Optional<float>(key, "outTangent", keyWhere);
        } else {
            Fail(keyWhere, "is neither [time, value] nor a key object");
        }
        if (frame.Time < 0.0f) Fail(keyWhere, "has a negative time");
        // Strictly rising times also mean that the sort in the AnimationCurve constructor changes
        // nothing, so tangents[i] still belongs to key i further down.
        if (!frames.empty() && frame.Time <= frames.back().Time) Fail(keyWhere, "is not later than the key before");
        frames.push_back(frame);
        tangents.push_back(given);
    }
    const std::string interpolation = Optional<std::string>(value, "interpolation", where).value_or("linear");
    const auto pre = WrapModeFromName(Optional<std::string>(value, "preWrap", where).value_or("clamp"));
    const auto post = WrapModeFromName(Optional<std::string>(value, "postWrap", where).value_or("clamp"));
    if (!pre || !post) Fail(where, "has a wrap mode other than \"clamp\", \"loop\" and \"pingPong\"");
    // Also catches faults from the key loop, so from here on `frames` is complete and the wrap
    // modes have values.
    if (m_Failed) return std::nullopt;

    AnimationCurve curve(frames);
    if (interpolation == "linear") {
        curve.SetLinearTangents();
    } else if (interpolation == "smooth") {
        curve.SetSmoothTangents();
    } else if (interpolation == "constant") {
        curve.SetConstantTangents();
    } else {
        Fail(where + ".interpolation", "is not \"linear\", \"smooth\" or \"constant\"");
        return std::nullopt;
    }
    // Keys() is read-only, so the keys are copied, changed and made into a second curve. For
    // linear keys (0,0) and (1,2), an outTangent of 0 on the first key replaces its slope of 2,
    // while the second key still arrives with 2.
    std::vector<Keyframe> shaped(curve.Keys().begin(), curve.Keys().end());
    for (std::size_t i = 0; i < shaped.size(); ++i) {
        if (tangents[i].in) shaped[i].InTangent = *tangents[i].in;
        if (tangents[i].out) shaped[i].OutTangent = *tangents[i].out;
    }
    AnimationCurve result(std::move(shaped));
    // Set on the final curve, since building it from keys leaves both modes at Clamp.
    result.PreWrapMode = *pre;
    result.PostWrapMode = *post;
    return result;
}

std::shared_ptr<AnimationClip> Reader::Clip(const json& value, const std::string& where) {
    if (!value.is_object()) {
        Fail(where, "is not an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>(Name(value, where));
    // Tested for presence because a length of 0 is a real setting, whereas a missing one must
    // leave the clip to take its length from its keys and events.
    if (value.contains("length")) clip->SetLength(Seconds(value, "length", where, 0.0f));
    clip->SetLooping(Optional<bool>(value, "loop", where).value_or(false));
    EachObject(value, "tracks", where, [&](const json& track, const std::string& trackWhere) {
        std::string path = Optional<std::string>(track, "path", trackWhere).value_or("");
        std::string property = Required<std::string>(track, "property", trackWhere);
        // The curve's members (keys, interpolation, wrap modes) stand directly in the track object
        // beside path and property.
        std::optional<AnimationCurve> curve = m_Failed ? std::nullopt : Curve(track, trackWhere);
        if (curve) clip->AddTrack({std::move(path), std::move(property), std::move(*curve)});
    });
    EachObject(value, "events", where, [&](const json& event, const std::string& eventWhere) {
        AnimationEvent e;
        // An event without a time is placed at 0.
        e.Time = Seconds(event, "time", eventWhere, 0.0f);
        e.FunctionName = Required<std::string>(event, "function", eventWhere);
        e.FloatParameter = Optional<float>(event, "float", eventWhere).value_or(0.0f);
        e.IntParameter = Optional<int>(event, "int", eventWhere).value_or(0);
        e.StringParameter = Optional<std::string>(event, "string", eventWhere).value_or("");
        clip->AddEvent(std::move(e));
    });
    return m_Failed ? nullptr : clip;
}

// The states and parameters must already be in the controller, because names are turned into
// indices here. The transition is added only at the end, after all checks.
void Reader::Transition(const json& value, const std::string& where, AnimatorController& controller) {
    AnimatorTransition transition;
    const std::string from = Required<std::string>(value, "from", where);
    const std::string to = Required<std::string>(value, "to", where);
    if (m_Failed) return;
    transition.From = from == "*" ? AnyState : controller.FindState(from);
    transition.To = controller.FindState(to);
    // The second test lets "*" through whatever number AnyState has.
    if (transition.From == -1 && from != "*") return Fail(where + ".from", "names no state: \"" + from + "\"");
    if (transition.To < 0) return Fail(where + ".to", "names no state: \"" + to + "\"");
    // HasExitTime records whether the member was given, so an exit time of 0 still counts as one.
    if (value.contains("exitTime")) {
        transition.HasExitTime = true;
        transition.ExitTime = Seconds(value, "exitTime", where, 1.0f);
    }
    transition.CanTransitionToSelf = Optional<bool>(value, "canTransitionToSelf", where).value_or(false);
    EachObject(value, "conditions", where, [&](const json& c, const std::string& conditionWhere) {
        const std::string parameter = Required<std::string>(c, "parameter", conditionWhere);
        const std::string mode = Optional<std::string>(c, "mode", conditionWhere).value_or("if");
        // This return leaves only the callback. The enclosing method learns of the fault from the
        // check after the loop.
        if (m_Failed) return;
        AnimatorCondition condition;
        condition.Parameter = controller.FindParameter(parameter);
        if (condition.Parameter < 0) return Fail(conditionWhere, "names no parameter: \"" + parameter + "\"");
        if (mode != "if" && mode != "ifNot") return Fail(conditionWhere + ".mode", "is not \"if\" or \"ifNot\"");
        condition.Mode = mode == "if" ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot;
        transition.Conditions.push_back(condition);
    });
    if (m_Failed) return;
    if (!transition.HasExitTime && transition.Conditions.empty())
        return Fail(where, "has neither conditions nor an exit time, so it could never be taken");
    controller.AddTransition(std::move(transition));
}

template <class Items>
bool HasName(const Items& items, const std::string& name) {
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.Name == name; });
}

// The sections are read in a fixed order, whatever their order in the file: parameters and clips,
// then states, which name clips, then the default state and transitions, which name states and
// parameters.
std::shared_ptr<AnimatorController> Reader::Controller(const json& root,
                                                       std::span<const std::shared_ptr<const AnimationClip>> shared) {
    if (!root.is_object()) {
        Fail("the file", "is not a JSON object");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    EachObject(root, "parameters", "", [&](const json& p, const std::string& where) {
        AnimatorParameter parameter;
        parameter.Name = Name(p, where);
        const std::string type = Required<std::string>(p, "type", where);
        parameter.DefaultValue = Optional<bool>(p, "default", where).value_or(false);
        if (m_Failed) return;
        if (type != "bool" && type != "trigger") return Fail(where + ".type", "is not \"bool\" or \"trigger\"");
        // Names must be unique because transitions refer to parameters by name alone.
        if (HasName(controller->Parameters(), parameter.Name))
            return Fail(where, "repeats the parameter name \"" + parameter.Name + "\"");
        parameter.Type = type == "bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
        controller->AddParameter(std::move(parameter));
    });

    // Starts with the shared clips, so a state can name either sort, and a clip in the file that
    // reuses a shared name is refused. Entries of `shared` must not be null, since each one's name
    // is read.
    std::vector<std::shared_ptr<const AnimationClip>> clips(shared.begin(), shared.end());
    const auto findClip = [&](const std::string& name) {
        return std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c->Name() == name; });
    };
    EachObject(root, "clips", "", [&](const json& c, const std::string& where) {
        std::shared_ptr<AnimationClip> clip = Clip(c, where);
        // No clip means that Clip has already recorded the fault.
        if (!clip) return;
        if (findClip(clip->Name()) != clips.end()) return Fail(where, "repeats the clip name \"" + clip->Name() + "\"");
        clips.push_back(std::move(clip));
    });

    EachObject(root, "states", "", [&](const json& s, const std::string& where) {
        AnimatorState state;
        state.Name = Name(s, where);
        state.Speed = Seconds(s, "speed", where, 1.0f);
        state.Length = Seconds(s, "length", where, 0.0f);
        state.Loop = Optional<bool>(s, "loop", where).value_or(false);
        // A state may go without a clip; one that names a clip shares ownership of it, so the clip
        // outlives the local list.
        if (const auto clipName = Optional<std::string>(s, "clip", where)) {
            const auto clip = findClip(*clipName);
            if (clip == clips.end()) return Fail(where + ".clip", "names no clip: \"" + *clipName + "\"");
            state.Clip = *clip;
        }
        if (m_Failed) return;
        // Transitions use "*" in `from` for any state, so a state of that name could not be
        // addressed there.
        if (state.Name == "*") return Fail(where + ".name", "is \"*\", which stands for any state");
        if (HasName(controller->States(), state.Name))
            return Fail(where, "repeats the state name \"" + state.Name + "\"");
        controller->AddState(std::move(state));
    });
    if (!m_Failed && controller->States().empty()) Fail("states", "is missing or empty");

    // Without this member the controller keeps the default state it already has.
    if (const auto name = m_Failed ? std::nullopt : Optional<std::string>(root, "defaultState", "the file")) {
        const int state = controller->FindState(*name);
        if (state < 0) Fail("defaultState", "names no state: \"" + *name + "\"");
        controller->SetDefaultState(state);
    }
    EachObject(root, "transitions", "", [&](const json& t, const std::string& where) {
        Transition(t, where, *controller);
    });
    return m_Failed ? nullptr : controller;
}

// Turns the parser's exception into a log line and an empty result, so callers need not log a
// syntax error again.
std::optional<json> Parse(std::string_view text, std::string_view sourceName) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        Log::Error(std::string(sourceName) + ": not valid JSON (" + e.what() + ")");
        return std::nullopt;
    }
}

}  // namespace

// Takes JSON that is already parsed, so a curve can be read out of a larger document. The object
// check is made here because Curve itself does not make it.
std::optional<AnimationCurve> ReadAnimationCurve(const json& value, std::string_view sourceName) {
    Reader reader;
    if (!value.is_object()) reader.Fail("the curve", "is not an object");
    std::optional<AnimationCurve> curve = reader.Failed() ? std::nullopt : reader.Curve(value, "the curve");
    if (reader.Failed()) {
        reader.Report(sourceName);
        return std::nullopt;
    }
    return curve;
}

std::shared_ptr<const AnimationClip> ReadAnimationClip(std::string_view jsonText, std::string_view sourceName) {
    const std::optional<json> root = Parse(jsonText, sourceName);
    if (!root) return nullptr;
    Reader reader;
    std::shared_ptr<AnimationClip> clip = reader.Clip(*root, "the clip");
    if (reader.Failed()) reader.Report(sourceName);
    // Needs no test of its own: Clip returns null whenever a fault was recorded.
    return clip;
}

// Only parses, then hands over to the overload below, which reads the controller and logs its
// faults.
std::shared_ptr<const AnimatorController> ReadAnimatorController(
    std::string_view jsonText, std::string_view sourceName,
    std::span<const std::shared_ptr<const AnimationClip>> clips) {
    const std::optional<json> root = Parse(jsonText, sourceName);
    return root ? ReadAnimatorController(*root, sourceName, clips) : nullptr;
}

// For callers that hold parsed JSON. The controller keeps its own shared pointers to the clips its
// states use, so `clips` need only last for the call.
std::shared_ptr<const AnimatorController> ReadAnimatorController(
    const json& root, std::string_view sourceName, std::span<const std::shared_ptr<const AnimationClip>> clips) {
    Reader reader;
    std::shared_ptr<AnimatorController> controller = reader.Controller(root, clips);
    if (reader.Failed()) reader.Report(sourceName);
    return controller;
}

}  // namespace engine
