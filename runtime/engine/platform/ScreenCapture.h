// ScreenCapture: a request to save the frame being drawn as a PNG file once it is complete (the
// application writes it after the frame's drawing, before presenting it).
#pragma once

#include <string>
#include <vector>

#include "runtime/engine/render/RgbaImage.h"

namespace engine {

// Main thread only.
class ScreenCapture {
public:
    struct Request {
        std::string path;
        int superSize = 1;  // the picture is this many times the output's size (1 or more)
    };

    // Saved at the end of this frame; a superSize below 1 counts as 1.
    static void CaptureScreenshot(std::string path, int superSize = 1);
    // What the application writes after this frame; emptied as it does.
    static std::vector<Request>& Pending();
    // `frame` enlarged `factor` times, every pixel repeated (nearest neighbour).
    static RgbaImage Enlarged(const RgbaImage& frame, int factor);
    // Writes every pending request from `frame` and empties the list; false when one failed (logged).
    static bool WritePending(const RgbaImage& frame);
};

}  // namespace engine
