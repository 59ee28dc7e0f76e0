// The picture cache's entries: the one download per address, the checks a reply must pass before it
// is decoded, the cache file written by rename, and the serving of the requests that waited.
#include "framework/ui/NetImageCache.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "framework/core/DurableFile.h"
#include "framework/core/Sha256.h"
#include "framework/ui/PictureHeader.h"
#include "runtime/engine/assets/ImageDecoder.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/RgbaImage.h"
#include "runtime/engine/web/WebService.h"

namespace qk {
namespace {

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != Lower(prefix[i])) return false;
    return true;
}

// Only the scheme is checked, in either case; whatever follows it is left for the web service to
// accept or refuse.
bool IsWebAddress(std::string_view url) {
    return StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://");
}

// The address for the log, without its query or fragment, which may carry tokens.
std::string Described(std::string_view url) { return std::string(url.substr(0, url.find_first_of("?#"))); }

// Looked up at each use rather than stored, so a cache may exist before an engine runs. Null when
// nothing was chosen and no engine is running; callers must handle that.
engine::WebService* WebOf(engine::WebService* chosen) {
    if (chosen) return chosen;
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->Web() : nullptr;
}

engine::RenderBackend* RendererOf(engine::RenderBackend* chosen) {
    if (chosen) return chosen;
    engine::Engine* running = engine::Engine::Current();
    return running ? &running->Renderer() : nullptr;
}

// Why a finished reply is no picture to keep; empty when it may be decoded.
std::string ReplyFault(const engine::WebResponse& response) {
    // A status of 0 means no HTTP answer arrived. The status is tested before IsSuccess so that a
    // 404 is logged as "status 404" and not as a general web error.
    const bool answered = response.StatusCode != 0;
    if (answered && (response.StatusCode < 200 || response.StatusCode > 299))
        return "status " + std::to_string(response.StatusCode);
    if (!response.IsSuccess())
        return std::string(engine::WebErrorName(response.Error)) + " (" + response.ErrorText + ")";
    // A missing header is refused like a wrong one. Only the start is compared, so parameters
    // after the type do no harm.
    const std::optional<std::string_view> type = response.GetResponseHeader("Content-Type");
    if (!type || !StartsWithIgnoringCase(*type, "image/"))
        return "content type '" + std::string(type.value_or("")) + "' is no picture";
    return {};
}

// The decoded pixels of a PNG or JPEG no larger than MaxSide on either axis; nothing with the reason.
std::optional<engine::RgbaImage> DecodeBounded(std::span<const std::uint8_t> bytes, std::string& reason) {
    // The size is read from the header before anything is decoded, because a small compressed file
    // can declare enormous dimensions and decoding it would allocate them all. A side of 2048
    // passes, 2049 is refused.
    const std::optional<engine::PixelSize> declared = PictureHeaderSize(bytes);
    if (!declared) {
        reason = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    const auto tooLarge = [](engine::PixelSize size) {
        return size.width > NetImageCache::MaxSide || size.height > NetImageCache::MaxSide;
    };
    if (tooLarge(*declared)) {
        reason = std::to_string(declared->width) + " x " + std::to_string(declared->height) + " pixels is larger than " +
                 std::to_string(NetImageCache::MaxSide) + " on a side";
        return std::nullopt;
    }
    std::optional<engine::RgbaImage> image =
        engine::DecodeImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), reason);
    // The decoder works out the size for itself, so its result is held to the same limit again.
    // When decoding fails, the empty result falls through to the return below with the decoder's
    // reason.
    if (image && (image->size.IsEmpty() || tooLarge(image->size))) {
        reason = "the decoded size differs from the declared one";
        return std::nullopt;
    }
    return image;
}

// Written beside the target and renamed over it, so that a reader never sees half a file.
void WriteCacheFile(const engine::RgbaImage& image, const std::filesystem::path& target) {
    // The error_code form reports a failure instead of throwing. Failing to keep a file only costs
    // a later download: this function logs and returns, and the picture is still shown from its
    // texture.
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        engine::Log::Warning("NetImageCache: cannot make the folder '" + target.parent_path().string() +
                             "': " + error.message());
        return;
    }
    if (!engine::SavePng(image, DurableFile::TemporaryPathOf(target).string())) return;  // logged
    std::string failure;
    if (!DurableFile::ReplaceWithTemporaryFile(target, failure))
        engine::Log::Warning("NetImageCache: cannot keep '" + target.string() + "': " + failure);
}

}  // namespace

// The sprite carries only the texture's id and does not keep it alive, so it must not be drawn
// once Clear or the cache's end has freed the texture.
engine::Sprite NetImageCache::Picture::WholeSprite(engine::Vector2 pivot) const {
    engine::Sprite sprite;
    sprite.texture = texture;
    sprite.textureSize = size;
    sprite.rect = {0, 0, size.width, size.height};
    sprite.pivot = pivot;
    return sprite;
}

NetImageCache::NetImageCache(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

// Clear frees the textures; the entries then go with their last owner, and callbacks of downloads
// still under way find their weak pointer expired.
NetImageCache::~NetImageCache() { Clear(); }

// Textures are freed through whichever renderer is in force at that moment, so switch only while
// no cache holds pictures made by another one.
void NetImageCache::UseServices(engine::WebService* web, engine::RenderBackend* renderer) {
    s_Web = web;
    s_Renderer = renderer;
}

// An address has no entry, a waiting entry or a ready one. Only the first case starts work; a
// waiting entry just collects the callback, so three requests in a row cause one download and
// three calls. An empty `done` is allowed and simply loads the picture ahead of time.
void NetImageCache::Get(const std::string& url, Callback done) {
    if (!IsWebAddress(url)) {
        engine::Log::Warning("NetImageCache: '" + Described(url) + "' is no http or https address; nothing is fetched");
        if (done) done(nullptr);
        return;
    }
    if (const auto found = m_Entries->find(url); found != m_Entries->end()) {
        if (found->second.Ready) {
            // Copied because the callback may call Clear, which would destroy the entry while the
            // callback still reads it.
            const Picture picture = found->second.Shown;
            if (done) done(&picture);
        } else if (done) {
            found->second.Waiting.push_back(std::move(done));
        }
        return;
    }
    Entry& entry = (*m_Entries)[url];
    // The serial ties a download to this very entry. If download 1 is under way when Clear runs
    // and the address is asked for again, the new entry gets 2 and the late reply 1 is dropped.
    entry.Serial = ++m_LastSerial;
    if (done) entry.Waiting.push_back(std::move(done));
    // The callback is queued before this, since ReadFile serves the queue itself. After a true
    // result or a Download the entry may already be gone, so the reference must not be used again.
    if (!m_Folder.empty() && ReadFile(url, entry)) return;
    Download(url, entry.Serial);
}

// An entry that is still downloading exists but is not ready, so finding it is not enough.
bool NetImageCache::Has(std::string_view url) const {
    const auto found = m_Entries->find(url);
    return found != m_Entries->end() && found->second.Ready;
}

// The hash gives a name of fixed length with only hex digits, whatever characters or length the
// address has.
std::filesystem::path NetImageCache::FileOf(std::string_view url) const {
    return m_Folder / (Sha256Hex(url) + ".png");
}

bool NetImageCache::ReadFile(const std::string& url, Entry& entry) {
    const std::filesystem::path file = FileOf(url);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return false;  // not kept yet
    std::vector<std::uint8_t> bytes;
    // An oversized file is never read into memory; its bytes stay empty and the reason below skips
    // the decoding.
    if (size <= MaxBytes) {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string reason = size > MaxBytes ? "larger than the cap" : "";
    const Picture picture = reason.empty() ? MakePicture(bytes, reason) : Picture{};
    if (picture.texture.IsNone()) {
        engine::Log::Warning("NetImageCache: the kept picture '" + file.string() + "' is unreadable (" + reason +
                             "); it is downloaded again");
        // Removed so that the bad file is not tried again at the next start, even if the new
        // download fails.
        std::filesystem::remove(file, error);
        return false;
    }
    // Marked ready before serving, so a callback that asks for the same address is answered at
    // once instead of joining a queue nobody will serve.
    entry.Ready = true;
    entry.Shown = picture;
    Serve(url, &picture);
    return true;
}

// Shared by both sources: OnReply passes `keepAs` to store a new picture, ReadFile leaves it out
// so as not to rewrite the file it just read. Success is told by the texture, not by an empty
// reason.
NetImageCache::Picture NetImageCache::MakePicture(std::span<const std::uint8_t> bytes, std::string& reason,
                                                  const std::filesystem::path* keepAs) {
    const std::optional<engine::RgbaImage> image = DecodeBounded(bytes, reason);
    if (!image) return {};
    engine::RenderBackend* renderer = RendererOf(s_Renderer);
    const engine::TextureId texture = renderer ? renderer->CreateTexture(image->size, image->pixels) : engine::TextureId{};
    if (texture.IsNone()) {
        reason = "no texture could be made";
        return {};
    }
    // The decoded pixels are saved, not the reply's bytes, so a JPEG is also kept as a PNG and
    // matches the name from FileOf.
    if (keepAs) WriteCacheFile(*image, *keepAs);
    return {texture, image->size};
}

void NetImageCache::Download(const std::string& url, std::uint64_t serial) {
    engine::WebService* web = WebOf(s_Web);
    if (!web) {
        Fail(url, serial, "no web service is running");
        return;
    }
    engine::WebRequest request = engine::WebRequest::Get(url);
    request.TimeoutSeconds = TimeoutSeconds;
    // The same cap that ReadFile applies to kept files, 4 x 1024 x 1024 = 4194304 bytes.
    request.MaxResponseBytes = MaxBytes;
    // The callback runs only while the service exists; the entries tell whether the cache still does.
    web->Send(std::move(request), [this, entries = std::weak_ptr<Entries>(m_Entries), url, serial, web](
                                      engine::WebRequestHandle handle, const engine::WebResponse& response) {
        // The lock must come before any use of `this`, which is valid only while the entries still
        // have their owner. The request is released either way.
        if (const std::shared_ptr<Entries> alive = entries.lock()) OnReply(url, serial, response);
        web->Release(handle);
    });
}

void NetImageCache::OnReply(const std::string& url, std::uint64_t serial, const engine::WebResponse& response) {
    const auto found = m_Entries->find(url);
    if (found == m_Entries->end() || found->second.Serial != serial) return;  // cleared meanwhile
    std::string reason = ReplyFault(response);
    Picture picture;
    if (reason.empty()) {
        const std::filesystem::path file = m_Folder.empty() ? std::filesystem::path() : FileOf(url);
        picture = MakePicture(response.Body, reason, m_Folder.empty() ? nullptr : &file);
    }
    if (picture.texture.IsNone()) {
        Fail(url, serial, reason);
        return;
    }
    // The iterator from above is still good here, because MakePicture does not touch the entries.
    found->second.Ready = true;
    found->second.Shown = picture;
    Serve(url, &picture);
}

void NetImageCache::Fail(const std::string& url, std::uint64_t serial, std::string_view reason) {
    engine::Log::Warning("NetImageCache: no picture from '" + Described(url) + "': " + std::string(reason));
    const auto found = m_Entries->find(url);
    if (found == m_Entries->end() || found->second.Serial != serial) return;
    // Not remembered: the next request asks again.
    const std::vector<Callback> waiting = std::move(found->second.Waiting);
    // Erased before the callbacks run, so one that asks for the address again starts a new
    // download instead of joining the failed entry.
    m_Entries->erase(found);
    for (const Callback& done : waiting)
        if (done) done(nullptr);
}

void NetImageCache::Serve(const std::string& url, const Picture* picture) {
    // Taken out first: a callback may ask again or clear the cache.
    std::vector<Callback> waiting;
    // The swap leaves the entry's queue empty, so each callback runs once. `picture` points to the
    // caller's local copy and stays valid even if a callback clears the cache.
    if (const auto found = m_Entries->find(url); found != m_Entries->end()) waiting.swap(found->second.Waiting);
    for (const Callback& done : waiting)
        if (done) done(picture);
}

// m_LastSerial is not reset, so entries made later never share a number with a download still
// under way.
void NetImageCache::Clear() {
    if (engine::RenderBackend* renderer = RendererOf(s_Renderer)) {
        // Only ready entries own a texture; waiting ones have nothing to free.
        for (const auto& [url, entry] : *m_Entries)
            if (entry.Ready) renderer->DestroyTexture(entry.Shown.texture);
    }
    m_Entries->clear();
}

}  // namespace qk
