// Remote pictures on UI images with a cache on the device: each address's picture is kept as a PNG
// file in the data folder's "ImageCache/", read from there on later runs instead of downloaded.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "framework/ui/LatestRequests.h"
#include "framework/ui/NetImageCache.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace qk {

// Main thread only. One picture per address, in memory and on disk (NetImageCache: http and https
// only, whole 2xx picture replies of bounded size, files replaced by rename and named by the SHA-256
// of the address); a failed address leaves no file and is asked again next time. Works from Awake on.
class AsyncImageDownload : public engine::Behaviour<AsyncImageDownload> {
public:
    AsyncImageDownload() = default;
    // A copy has a cache of its own.
    AsyncImageDownload(const AsyncImageDownload& other);
    AsyncImageDownload& operator=(const AsyncImageDownload&) = delete;

    // The service: on first use an object "AsyncImageLoad" in the running engine's scene carrying the
    // component. Null (logged) outside a run.
    static AsyncImageDownload* Instance();
    static AsyncImageDownload* GetInstance() { return Instance(); }
    // The cache folder: the persistent data folder's "ImageCache/".
    static std::filesystem::path path();

    // Creates the cache folder; always true (a folder that can not be made is logged, and its pictures
    // then live in memory only).
    bool Init();
    // The placeholder on the image at once, then the address's picture (pivot at the bottom left) once
    // it is there; on failure the placeholder stays. The latest request for an image wins.
    void SetAsyncImage(const std::string& url, engine::Image* image);
    // Fills the cache file of the address without showing anything; nothing when it is kept already.
    void DownloadImage(const std::string& url);

    void Awake() override { Init(); }

    const NetImageCache& Cache() const { return *m_Cache; }

    engine::Sprite placeholder;  // shown while a picture loads; empty shows nothing
    std::string url;             // template fields; the operations take theirs as arguments
    engine::Ref<engine::Image> image;

private:
    static inline engine::Ref<AsyncImageDownload> _instance;
    // Added to the process-state resets (ProcessStateResets) by the .cpp.
    static const bool s_ResetAdded;

    std::unique_ptr<NetImageCache> m_Cache = std::make_unique<NetImageCache>(path());
    LatestRequests m_Latest;
};

}  // namespace qk
