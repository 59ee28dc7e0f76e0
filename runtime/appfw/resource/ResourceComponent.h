// The framework's resource component: assets loaded by the paths the game builds, over the engine's
// asset system, and the asset reader through which the table, dictionary and sound components read files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/appfw/base/AssetRead.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/core/MainThreadQueue.h"

namespace appfw {

// Where resources come from. The desktop game always runs from the installed asset folder (Package);
// the updatable modes exist because the start-up checks for them.
enum class ResourceMode { Package, Updatable, UpdatableWhilePlaying };

const char* ResourceModeName(ResourceMode mode);

// Main thread only. The asset system must outlive this component; the readers it hands out answer with
// a failure once the component is gone.
class ResourceComponent {
public:
    using LoadAssetSuccessCallback = engine::AssetSystem::SuccessCallback;
    using LoadAssetFailureCallback = engine::AssetSystem::FailureCallback;

    explicit ResourceComponent(engine::AssetSystem& assets,
                               engine::MainThreadQueue& mainThread = engine::MainThreadQueue::Main());
    ResourceComponent(const ResourceComponent&) = delete;
    ResourceComponent& operator=(const ResourceComponent&) = delete;

    engine::AssetSystem& Assets() const { return m_Assets; }
    ResourceMode GetResourceMode() const { return ResourceMode::Package; }

    // The packaged resources need no version list: the callback runs on the next frame (the main-thread
    // queue's next drain), never inside the call, and not once this component is gone.
    void InitResources(std::function<void()> initResourcesComplete);

    // Loads through the asset system: callbacks on a later frame, also for an asset already loaded;
    // a failure is logged there and reported with the asset's error. Higher priorities are read first.
    void LoadAsset(std::string assetPath, engine::AssetType type, int priority, LoadAssetSuccessCallback onSuccess,
                   LoadAssetFailureCallback onFailure);
    // The asset when it is loaded as that kind, else nullptr (nothing is loaded).
    const engine::Asset* GetLoadedAsset(std::string_view assetPath, engine::AssetType type) const;
    template <class T>
    const T* GetLoadedAsset(std::string_view assetPath) const {
        return engine::AssetAs<T>(GetLoadedAsset(assetPath, T::kType));
    }
    bool UnloadAsset(std::string_view assetPath) { return m_Assets.Unload(assetPath); }

    // Reads an asset's whole file as a text asset: its content is the file's bytes, so the one reader
    // serves text (dictionaries, tables in text form) and bytes (binary tables, sound clips) alike.
    AssetReader CreateAssetReader() const;

private:
    engine::AssetSystem& m_Assets;
    engine::MainThreadQueue& m_MainThread;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);  // held weakly by readers and callbacks
};

}  // namespace appfw
