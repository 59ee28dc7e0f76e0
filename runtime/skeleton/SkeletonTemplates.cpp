// Reading the animated components' template fields, with the parsed data kept by asset path.
#include "runtime/skeleton/SkeletonTemplates.h"

#include <map>
#include <memory>
#include <string>

#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/TextAsset.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/skeleton/SkeletonComponent.h"
#include "runtime/skeleton/SkeletonDataReader.h"

namespace skeleton {
namespace {

using DataCache = std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>;

// A failed read is kept too (as null): a broken file is read and reported once, by the first template
// that names it, not again for every copy.
std::shared_ptr<const SkeletonData> DataAt(DataCache& cache, engine::AssetSystem& assets, const std::string& path,
                                           engine::TemplateFields& fields) {
    if (const auto found = cache.find(path); found != cache.end()) return found->second;
    engine::AssetFailure failure;
    std::shared_ptr<const SkeletonData> data;
    if (const auto* text = assets.LoadNow<engine::TextAsset>(path, &failure)) {
        data = ReadSkeletonData(text->Text(), path);
        // ReadSkeletonData has already logged what is wrong inside the file; this error ties it to
        // the template that names the file.
        if (!data) fields.Error("skeleton", "'" + path + "' is not valid skeleton data");
    } else {
        fields.Error("skeleton", "'" + path + "' can not be loaded: " + failure.message);
    }
    cache.emplace(path, data);
    return data;
}

// Applies the template's fields to one component. The data goes first because setting it empties
// the track, and the starting animation goes last because its name is looked up in that data.
void ReadFields(SkeletonComponent& component, engine::TemplateFields& fields, DataCache& cache,
                engine::AssetSystem& assets) {
    std::string path;
    // A failed load passes null here, and the object then shows nothing.
    if (fields.Read("skeleton", path)) component.SetSkeletonData(DataAt(cache, assets, path, fields));
    float timeScale = 1.0f;
    if (fields.Read("timeScale", timeScale)) component.State().SetTimeScale(timeScale);
    std::string clock;
    if (fields.Read("clock", clock)) {
        if (clock == "real") {
            component.SetClock(AnimationClock::Real);
        } else if (clock != "game") {
            // The error leaves the component's clock as it was.
            fields.Error("clock", "must be \"game\" or \"real\", not '" + clock + "'");
        }
    }
    std::string animation;
    bool loop = true;
    fields.Read("loop", loop);
    // Skipped without data: no clip name could be found, and the failed load has already been
    // reported.
    if (fields.Read("animation", animation) && component.Data()) component.State().SetAnimation(animation, loop);
}

}  // namespace

// Registers one reading function for each of the two component types; both forward to ReadFields,
// which works on their common base.
void RegisterSkeletonComponents(engine::ComponentRegistry& registry, engine::AssetSystem& assets) {
    // Both functions share this cache, so a file used in the world and in the UI is parsed once.
    // Their captured pointers keep it alive after this call returns. Entries are not removed, so
    // parsed data stays in memory as long as the cache does, and a file that changes later is not
    // read again.
    auto cache = std::make_shared<DataCache>();
    registry.Register<SkeletonAnimation>(
        "SkeletonAnimation", std::function<void(SkeletonAnimation&, engine::TemplateFields&)>(
                                 [cache, &assets](SkeletonAnimation& c, engine::TemplateFields& f) {
                                     ReadFields(c, f, *cache, assets);
                                 }));
    registry.Register<SkeletonGraphic>(
        "SkeletonGraphic", std::function<void(SkeletonGraphic&, engine::TemplateFields&)>(
                               [cache, &assets](SkeletonGraphic& c, engine::TemplateFields& f) {
                                   ReadFields(c, f, *cache, assets);
                               }));
}

}  // namespace skeleton
