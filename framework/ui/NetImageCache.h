// Pictures from web addresses, one texture per address: requests for an address that is already on
// its way wait for that one download, and only whole 2xx picture replies of bounded size are kept.
// With a folder, each picture is also kept as a PNG file there and read back instead of downloaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/render/RenderTypes.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/render/TextureId.h"

namespace engine {
class RenderBackend;
class WebService;
struct WebResponse;
}  // namespace engine

namespace qk {

// Main thread only. Downloads go through the running engine's web service and become textures of its
// renderer (UseServices replaces both, for tests). A failed address is not remembered: the next
// request asks again. The textures are freed by Clear and with the cache; a completion that arrives
// after either is dropped.
class NetImageCache {
public:
    struct Picture {
        engine::TextureId texture;
        engine::PixelSize size;

        // The whole picture as a sprite with that pivot.
        engine::Sprite WholeSprite(engine::Vector2 pivot) const;
    };
    // Called once per request: with the picture, or with nullptr when the address gave none. The
    // picture is valid during the call.
    using Callback = std::function<void(const Picture* picture)>;

    static constexpr std::size_t MaxBytes = 4u * 1024u * 1024u;  // reply body and cache file
    static constexpr int MaxSide = 2048;                        // pixels, either axis
    static constexpr double TimeoutSeconds = 20.0;

    // Pictures in memory only.
    NetImageCache() = default;
    // Pictures in memory and as files in the folder (made when the first is written).
    explicit NetImageCache(std::filesystem::path folder);
    ~NetImageCache();
    NetImageCache(const NetImageCache&) = delete;
    NetImageCache& operator=(const NetImageCache&) = delete;

    // The picture of `url` to `done`: before returning when it is held, read from its file or refused
    // (no web address, no web service), else once its one download ends. Only http:// and https://
    // addresses are fetched; anything else is logged and answered with nullptr.
    void Get(const std::string& url, Callback done);
    // Whether the address's picture is held now.
    bool Has(std::string_view url) const;
    // Where the picture of the address is kept: "<folder>/<SHA-256 of the address>.png".
    std::filesystem::path FileOf(std::string_view url) const;
    const std::filesystem::path& Folder() const { return m_Folder; }
    // Frees every texture and forgets the waiting requests (their callbacks never run).
    void Clear();

    // The services every cache uses instead of the running engine's; null: the engine's again.
    static void UseServices(engine::WebService* web, engine::RenderBackend* renderer);

private:
    struct Entry {
        std::uint64_t Serial = 0;  // which download the entry waits for
        bool Ready = false;
        Picture Shown;
        std::vector<Callback> Waiting;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    // A picture's bytes as a texture after the checks (and kept as `keepAs` when given); no texture,
    // with the reason, when they fail.
    Picture MakePicture(std::span<const std::uint8_t> bytes, std::string& reason,
                        const std::filesystem::path* keepAs = nullptr);
    // The entry served from its file; false when there is none or it is unreadable (then removed).
    bool ReadFile(const std::string& url, Entry& entry);
    void Download(const std::string& url, std::uint64_t serial);
    void OnReply(const std::string& url, std::uint64_t serial, const engine::WebResponse& response);
    // Logged; the entry goes (the next request asks again) and its requests get nullptr.
    void Fail(const std::string& url, std::uint64_t serial, std::string_view reason);
    void Serve(const std::string& url, const Picture* picture);

    std::filesystem::path m_Folder;
    // Shared with the download callbacks, which find it gone once the cache is.
    std::shared_ptr<Entries> m_Entries = std::make_shared<Entries>();
    std::uint64_t m_LastSerial = 0;

    static inline engine::WebService* s_Web = nullptr;
    static inline engine::RenderBackend* s_Renderer = nullptr;
};

}  // namespace qk
