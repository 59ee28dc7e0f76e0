// Pictures served by a loopback web server for the remote-picture tests: "/wide.png" and "/tall.png"
// are PNGs of different sizes, "/missing.png" is a 404 page, "/page.html" a 200 text page, and
// "/huge.png" a PNG header declaring 5000 x 5000 pixels. The web service and renderer the caches use.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>
#include <string>

#include "framework/ui/NetImageCache.h"
#include "framework/ui/PictureHeader.h"
#include "runtime/engine/core/MainThreadQueue.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/RgbaImage.h"
#include "runtime/engine/web/WebService.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"

namespace qk::testing {

inline constexpr engine::PixelSize kWideSize{6, 3};
inline constexpr engine::PixelSize kTallSize{2, 5};

// The bytes of a PNG of that size.
inline std::string PngBytes(engine::PixelSize size) {
    const support::TempFolder folder;
    engine::RgbaImage image;
    image.Resize(size);
    const std::filesystem::path file = folder.Path() / "picture.png";
    engine::SavePng(image, file.string());
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The size the PNG or JPEG file declares; nothing when it is neither.
inline std::optional<engine::PixelSize> PictureFileSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return PictureHeaderSize(bytes);
}

class LoopbackPictures {
public:
    LoopbackPictures() { NetImageCache::UseServices(&m_Web, &m_Renderer); }
    ~LoopbackPictures() { NetImageCache::UseServices(nullptr, nullptr); }
    LoopbackPictures(const LoopbackPictures&) = delete;
    LoopbackPictures& operator=(const LoopbackPictures&) = delete;

    std::string Url(const std::string& path) const { return m_Server.Url(path); }
    int Hits() const { return m_Server.Hits(); }
    // Frames until no download is under way.
    bool FinishDownloads() {
        return engine::test::PumpUntil(m_Queue, [this] { return m_Web.Count() == 0; });
    }
    engine::NullRenderBackend& Renderer() { return m_Renderer; }

private:
    // On the server's thread; the pictures are made before it starts and only read.
    void Answer(const httplib::Request& request, httplib::Response& response) const {
        if (request.path == "/page.html") {
            response.set_content("<html>no picture</html>", "text/html");
        } else if (const auto found = m_Pictures.find(request.path); found != m_Pictures.end()) {
            response.set_content(found->second, "image/png");
        } else {
            response.status = 404;
            response.set_content("not here", "text/plain");
        }
    }

    const std::map<std::string, std::string> m_Pictures{
        {"/wide.png", PngBytes(kWideSize)},
        {"/tall.png", PngBytes(kTallSize)},
        // The signature and an IHDR chunk that declares 5000 x 5000; nothing after it.
        {"/huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x13\x88\0\0\x13\x88\x08\x06\0\0\0", 29)},
    };
    // After the pictures it reads, so that it stops first; before the web service, whose going closes
    // the kept-alive connections the server would otherwise wait on.
    LoopbackHttpServer m_Server{[this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    }};
    engine::MainThreadQueue m_Queue;
    engine::WebService m_Web{m_Queue};
    engine::NullRenderBackend m_Renderer;
};

}  // namespace qk::testing
