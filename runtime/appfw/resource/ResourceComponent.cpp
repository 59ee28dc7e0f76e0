// Resource loads forwarded to the asset system, the start-up resource initialisation, and the reader
// adapter that turns text assets into the framework's AssetReadResult.
#include "runtime/appfw/resource/ResourceComponent.h"

#include "runtime/engine/assets/TextAsset.h"

namespace appfw {

// Passes loads and lookups on to the asset system and wraps deferred work so that it can outlive
// the component. The start-up callback and the asset readers hold m_Alive weakly and test it when
// they run, while the callbacks given to LoadAsset go through unchanged.
const char* ResourceModeName(ResourceMode mode) {
    switch (mode) {
        case ResourceMode::Package:
            return "Package";
        case ResourceMode::Updatable:
            return "Updatable";
        case ResourceMode::UpdatableWhilePlaying:
            return "UpdatableWhilePlaying";
    }
    return "Unspecified";
}

ResourceComponent::ResourceComponent(engine::AssetSystem& assets, engine::MainThreadQueue& mainThread)
    : m_Assets(assets), m_MainThread(mainThread) {}

void ResourceComponent::InitResources(std::function<void()> initResourcesComplete) {
    m_MainThread.Post([alive = std::weak_ptr<bool>(m_Alive), done = std::move(initResourcesComplete)] {
        if (!alive.expired() && done) done();
    });
}

void ResourceComponent::LoadAsset(std::string assetPath, engine::AssetType type, int priority,
                                  LoadAssetSuccessCallback onSuccess, LoadAssetFailureCallback onFailure) {
    // No liveness check is added here, so a caller that may go away first needs its own, as
    // TemplateInstancePool::LoadTemplate has.
    m_Assets.LoadAsync(std::move(assetPath), type, priority, std::move(onSuccess), std::move(onFailure));
}

const engine::Asset* ResourceComponent::GetLoadedAsset(std::string_view assetPath, engine::AssetType type) const {
    const engine::Asset* asset = m_Assets.Get(assetPath);
    // An asset loaded as another kind counts as not found.
    return asset && asset->Type() == type ? asset : nullptr;
}

AssetReader ResourceComponent::CreateAssetReader() const {
    // Captures the asset system's address rather than this, so a reader copied elsewhere never
    // touches the component. The check is made once per read: a read already started still reports
    // its result after the component is gone.
    return [alive = std::weak_ptr<bool>(m_Alive), assets = &m_Assets](const std::string& assetName,
                                                                      AssetReadCallback done) {
        if (alive.expired()) {
            // This answer arrives inside the reader's call, so callers must be ready for done to
            // run before the call returns.
            done({false, {}, "Can not read asset '" + assetName + "': the resource component is gone."});
            return;
        }
        // Both callbacks share the one `done`: the asset system calls exactly one of them.
        auto shared = std::make_shared<AssetReadCallback>(std::move(done));
        assets->LoadAsync<engine::TextAsset>(
            assetName, 0,
            [shared](const engine::TextAsset& text) {
                (*shared)({true, text.Text(), {}});
            },
            [shared](const engine::AssetFailure& failure) {
                (*shared)({false, {}, failure.message});
            });
    };
}

}  // namespace appfw
