// The pending captures and their enlarged pictures.
#include "runtime/engine/platform/ScreenCapture.h"

#include <algorithm>
#include <cstring>

#include "runtime/engine/core/Log.h"

namespace engine {

// Queues screenshot requests and later writes them all from one finished frame. CaptureScreenshot
// only adds to the list that Pending holds; WritePending goes through it, enlarging where asked,
// and empties it. Nothing here is locked, so the calls must stay on one thread.
void ScreenCapture::CaptureScreenshot(std::string path, int superSize) {
    Pending().push_back({std::move(path), std::max(1, superSize)});
}

std::vector<ScreenCapture::Request>& ScreenCapture::Pending() {
    static std::vector<Request> pending;
    return pending;
}

RgbaImage ScreenCapture::Enlarged(const RgbaImage& frame, int factor) {
    if (factor <= 1) return frame;
    RgbaImage out;
    out.Resize({frame.size.width * factor, frame.size.height * factor});
    const auto width = static_cast<std::size_t>(out.size.width);
    for (int y = 0; y < out.size.height; ++y) {
        std::uint8_t* row = out.pixels.data() + static_cast<std::size_t>(y) * width * 4;
        const std::uint8_t* source =
            frame.pixels.data() + static_cast<std::size_t>(y / factor) * static_cast<std::size_t>(frame.size.width) * 4;
        // Integer division repeats the pixels: with factor 2, output columns 0 and 1 copy source
        // column 0, and 2 and 3 copy column 1. Rows repeat the same way through y / factor.
        for (std::size_t x = 0; x < width; ++x) std::memcpy(row + x * 4, source + (x / static_cast<std::size_t>(factor)) * 4, 4);
    }
    return out;
}

bool ScreenCapture::WritePending(const RgbaImage& frame) {
    bool allWritten = true;
    for (const Request& request : Pending()) {
        const bool written = request.superSize > 1 ? SavePng(Enlarged(frame, request.superSize), request.path)
                                                   : SavePng(frame, request.path);
        if (written) Log::Info("screenshot: wrote '" + request.path + "'");
        // The save has already run by now, so one failure does not keep later requests from being
        // tried.
        allWritten = allWritten && written;
    }
    // Failed requests are dropped too, and are not tried again on the next frame.
    Pending().clear();
    return allWritten;
}

}  // namespace engine
