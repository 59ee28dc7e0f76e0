// The device-cached remote pictures: the service object, the cache folder and the requests of images.
#include "framework/ui/AsyncImageDownload.h"

#include "framework/core/ProcessStateResets.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/storage/PersistentDataPath.h"
#include "runtime/engine/ui/Image.h"

namespace qk {

// Shows remote pictures on UI images through one shared component, made on demand and found again
// through _instance. SetAsyncImage puts up the placeholder, takes a request number from m_Latest
// and asks m_Cache for the picture; the callback sets it only if that number still counts.
// DownloadImage uses the same cache with no image to update.
AsyncImageDownload::AsyncImageDownload(const AsyncImageDownload& other)
    : Behaviour(other), placeholder(other.placeholder), url(other.url), image(other.image) {}

AsyncImageDownload* AsyncImageDownload::Instance() {
    if (AsyncImageDownload* existing = _instance.Get()) return existing;
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        engine::Log::Error("AsyncImageDownload: no engine is running; remote pictures are not shown");
        return nullptr;
    }
    auto& created = running->Loop().ActiveScene().CreateGameObject("AsyncImageLoad").AddComponent<AsyncImageDownload>();
    _instance = created;
    return &created;
}

std::filesystem::path AsyncImageDownload::path() { return engine::PersistentDataPath() / "ImageCache"; }

bool AsyncImageDownload::Init() {
    engine::CreateFolder(m_Cache->Folder());  // a failure is logged
    return true;
}

void AsyncImageDownload::SetAsyncImage(const std::string& address, engine::Image* target) {
    if (!target) {
        // The address is logged without its query: "a.png?k=1" gives "a.png". Without a '?', find
        // returns npos and the whole address stays.
        engine::Log::Error("AsyncImageDownload: no image for '" + address.substr(0, address.find('?')) + "'");
        return;
    }
    target->SetSprite(placeholder);
    const std::uint64_t request = m_Latest.Begin(target->Id());
    m_Cache->Get(address, [this, shown = engine::Ref<engine::Image>(target), request](const NetImageCache::Picture* picture) {
        // Complete comes first in the test, so a failed request is reported to m_Latest as well.
        if (!m_Latest.Complete(shown.Id(), request) || !picture) return;
        if (engine::Image* alive = shown.Get()) alive->SetSprite(picture->WholeSprite({0.0f, 0.0f}));
    });
}

void AsyncImageDownload::DownloadImage(const std::string& address) {
    std::error_code error;
    // With the error code, exists does not throw; a failed check reads as false and goes on to the
    // cache.
    if (std::filesystem::exists(m_Cache->FileOf(address), error)) return;
    m_Cache->Get(address, {});
}

// Runs during static initialization. The reset only drops the reference, so the next Instance()
// call creates a new object.
const bool AsyncImageDownload::s_ResetAdded =
    ProcessStateResets::Add(ResetLayer::Framework, "AsyncImageDownload", [] { _instance.Reset(); });

}  // namespace qk
