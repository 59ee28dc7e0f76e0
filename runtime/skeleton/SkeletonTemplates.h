// The animated objects as object-template components: "SkeletonAnimation" and "SkeletonGraphic" with
// their skeleton data read from a JSON text asset, each file parsed once and shared by every copy.
#pragma once

namespace engine {
class AssetSystem;
class ComponentRegistry;
}  // namespace engine

namespace skeleton {

// Fields: "skeleton" (the data's asset path, "Assets/..."), "animation" and "loop" (a clip that starts
// at once), "timeScale" and "clock" ("game" or "real"). A file that is missing or not valid data is
// logged with the template's place and the object shows nothing. `assets` must outlive the registry.
void RegisterSkeletonComponents(engine::ComponentRegistry& registry, engine::AssetSystem& assets);

}  // namespace skeleton
