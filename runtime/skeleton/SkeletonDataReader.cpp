// The JSON reader for skeleton data. Any fault rejects the whole file: a half-read face would play
// the wrong frames without anyone noticing, a missing one is logged and visible.
#include "runtime/skeleton/SkeletonDataReader.h"

#include <algorithm>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/engine/core/Log.h"

namespace skeleton {
namespace {

using nlohmann::json;

// A fault in the data, with where it is ("animations[2].keys[0].offset").
struct DataError {
    std::string where;
    // Logged right after `where`, so it is worded as a predicate: "animations[2].keys[0].offset is
    // not [x, y]".
    std::string what;
};

// Type and size are checked before the elements are read, so a wrong shape gives nullopt, not a
// json exception.
std::optional<engine::Vector2> ReadPair(const json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return std::nullopt;
    return engine::Vector2{value[0].get<float>(), value[1].get<float>()};
}

// Holds what lasts through one file: the first fault and the table of sprite names that all its
// clips share. ReadClip hands each key to ReadKey, and both report through Fail. A Reader serves
// one file, because Read moves the name table into the finished data.
class Reader {
public:
    std::optional<DataError> error;

    std::vector<std::string> spriteNames;

    // Numbers names in the order the keys first mention them: A, B, A gives 0, 1, 0. Names are
    // only appended, so indices already stored in clips stay valid.
    int SpriteIndex(const std::string& name) {
        const auto it = std::find(spriteNames.begin(), spriteNames.end(), name);
        if (it != spriteNames.end()) return static_cast<int>(it - spriteNames.begin());
        spriteNames.push_back(name);
        return static_cast<int>(spriteNames.size()) - 1;
    }

    void Fail(std::string where, std::string what) {
        // The first fault wins. Reading can go on for a while after a bad key, and a later fault
        // must not hide the one that came first.
        if (!error) error = DataError{std::move(where), std::move(what)};
    }

    // Adds one key to the channels it mentions. A fault midway leaves the earlier channels' keys
    // in `clip`, which does no harm because the set error makes Read drop everything.
    void ReadKey(const json& key, const std::string& where, SkeletonClip& clip) {
        if (!key.is_object()) return Fail(where, "is not an object");
        const auto time = key.find("time");
        if (time == key.end() || !time->is_number()) return Fail(where, "needs a number \"time\"");
        const float t = time->get<float>();
        if (t < 0.0f) return Fail(where, "has a negative time");
        // A missing member adds no key to its channel, so that channel runs straight on between
        // its neighbours: offsets at 0 s and 1 s ignore a key at 0.5 s that has only a sprite.
        if (const auto sprite = key.find("sprite"); sprite != key.end()) {
            if (!sprite->is_string()) return Fail(where + ".sprite", "is not a text");
            clip.sprites.push_back({t, SpriteIndex(sprite->get<std::string>())});
        }
        if (const auto offset = key.find("offset"); offset != key.end()) {
            const auto pair = ReadPair(*offset);
            if (!pair) return Fail(where + ".offset", "is not [x, y]");
            clip.offsets.push_back({t, *pair});
        }
        if (const auto rotation = key.find("rotation"); rotation != key.end()) {
            if (!rotation->is_number()) return Fail(where + ".rotation", "is not a number");
            clip.rotations.push_back({t, rotation->get<float>()});
        }
        if (const auto scale = key.find("scale"); scale != key.end()) {
            // A single number serves both axes: 1.2 becomes (1.2, 1.2).
            const auto pair = scale->is_number() ? engine::Vector2{scale->get<float>(), scale->get<float>()}
                                                 : ReadPair(*scale);
            if (!pair) return Fail(where + ".scale", "is neither a number nor [x, y]");
            clip.scales.push_back({t, *pair});
        }
        if (const auto alpha = key.find("alpha"); alpha != key.end()) {
            if (!alpha->is_number()) return Fail(where + ".alpha", "is not a number");
            clip.alphas.push_back({t, alpha->get<float>()});
        }
        // Keys may come in any order, so the latest time is kept: 0.4 then 0 leaves 0.4. A key
        // with nothing but a time also counts, and so can lengthen the clip.
        clip.duration = std::max(clip.duration, t);
    }

    // Returns nullopt for a fault of the clip itself, but still returns a clip when one of its
    // keys failed; callers have to check `error` as well.
    std::optional<SkeletonClip> ReadClip(const json& value, const std::string& where) {
        if (!value.is_object()) {
            Fail(where, "is not an object");
            return std::nullopt;
        }
        SkeletonClip clip;
        const auto name = value.find("name");
        if (name == value.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            Fail(where, "needs a non-empty text \"name\"");
            return std::nullopt;
        }
        clip.name = name->get<std::string>();
        if (const auto keys = value.find("keys"); keys != value.end()) {
            if (!keys->is_array()) {
                Fail(where + ".keys", "is not an array");
                return std::nullopt;
            }
            for (std::size_t i = 0; i < keys->size() && !error; ++i)
                ReadKey((*keys)[i], where + ".keys[" + std::to_string(i) + "]", clip);
        }
        // Has to follow the keys, since ReadKey would raise the value again. An explicit duration
        // replaces the derived one: 0.8 with the last key at 0.4 holds the last values for another
        // 0.4 s.
        if (const auto duration = value.find("duration"); duration != value.end()) {
            if (!duration->is_number() || duration->get<float>() < 0.0f) {
                Fail(where + ".duration", "is not a number of seconds >= 0");
                return std::nullopt;
            }
            clip.duration = duration->get<float>();
        }
        SortByTime(clip);
        return clip;
    }

private:
    template <class T>
    static void Sort(std::vector<Keyframe<T>>& keys) {
        // Stable, so keys with equal times keep their file order and the later one takes effect
        // when sampled. The sort also meets the order that SkeletonData asserts.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    }
    static void SortByTime(SkeletonClip& clip) {
        Sort(clip.sprites);
        Sort(clip.offsets);
        Sort(clip.rotations);
        Sort(clip.scales);
        Sort(clip.alphas);
    }
};

// Each null return comes with an error set in `reader`, which is what ReadSkeletonData tests to
// tell failure from success.
std::shared_ptr<const SkeletonData> Read(const json& root, std::string_view sourceName, Reader& reader) {
    if (!root.is_object()) {
        reader.Fail("the file", "is not a JSON object");
        return nullptr;
    }
    // Stands in as the data's name when the file gives none.
    std::string name(sourceName);
    if (const auto n = root.find("name"); n != root.end()) {
        if (!n->is_string()) {
            reader.Fail("name", "is not a text");
            return nullptr;
        }
        name = n->get<std::string>();
    }
    const auto animations = root.find("animations");
    if (animations == root.end() || !animations->is_array()) {
        reader.Fail("animations", "is missing or not an array");
        return nullptr;
    }
    std::vector<SkeletonClip> clips;
    for (std::size_t i = 0; i < animations->size(); ++i) {
        const std::string where = "animations[" + std::to_string(i) + "]";
        std::optional<SkeletonClip> clip = reader.ReadClip((*animations)[i], where);
        if (!clip) return nullptr;
        // FindClip returns the first match, so a second clip of the same name could not be reached
        // by name.
        const bool duplicate = std::any_of(clips.begin(), clips.end(),
                                           [&](const SkeletonClip& c) { return c.name == clip->name; });
        if (duplicate) {
            reader.Fail(where, "repeats the animation name \"" + clip->name + "\"");
            return nullptr;
        }
        clips.push_back(std::move(*clip));
    }
    // Catches faults in keys, for which ReadClip still returned a clip.
    if (reader.error) return nullptr;
    return std::make_shared<const SkeletonData>(std::move(name), std::move(reader.spriteNames), std::move(clips));
}

}  // namespace

// Parses the text, lets Read build the data, and gathers every kind of failure in `reader.error`,
// so a rejected file is logged once, at the end.
std::shared_ptr<const SkeletonData> ReadSkeletonData(std::string_view jsonText, std::string_view sourceName) {
    Reader reader;
    std::shared_ptr<const SkeletonData> data;
    try {
        // With exceptions off, bad syntax comes back as a discarded value; the catch below handles
        // json errors thrown while values are read.
        const json root = json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
        if (root.is_discarded())
            reader.Fail("the file", "is not valid JSON");
        else
            data = Read(root, sourceName, reader);
    } catch (const json::exception& e) {
        reader.Fail("the file", e.what());
    }
    if (reader.error) {
        engine::Log::Error("Skeleton data '" + std::string(sourceName) + "': " + reader.error->where + " " +
                           reader.error->what);
        return nullptr;
    }
    return data;
}

}  // namespace skeleton
