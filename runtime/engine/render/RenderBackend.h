// The interface every renderer of the game draws through: textures behind checked handles, frames,
// triangle geometry, clip rectangles, render targets and read-back. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/render/RenderTypes.h"
#include "runtime/engine/render/RgbaImage.h"
#include "runtime/engine/render/TextureId.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Textures. Pixels are RGBA8 with straight (not premultiplied) alpha, rows top to bottom, exactly
    // width * height * 4 bytes. Creation returns a none id (and logs) when the backend cannot make it.
    virtual TextureId CreateTexture(PixelSize size, std::span<const std::uint8_t> rgba) = 0;
    // A texture that can be drawn into (SetRenderTarget) and later drawn with like any texture.
    // Starts transparent black.
    virtual TextureId CreateRenderTarget(PixelSize size) = 0;
    // Replaces all pixels; the size stays. False for stale ids.
    virtual bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) = 0;
    // False for stale ids; the id (and every copy of it) is rejected from then on.
    virtual bool DestroyTexture(TextureId texture) = 0;
    // True while the texture the id names is alive.
    virtual bool IsValid(TextureId texture) const = 0;
    // {0, 0} for stale ids.
    virtual PixelSize TextureSize(TextureId texture) const = 0;

    // Starts a frame on the output (not a render target), clears it and the clip rectangle, and
    // returns the output size in pixels (a window's may change between frames).
    virtual PixelSize BeginFrame(Color clearColor) = 0;
    virtual PixelSize OutputSize() const = 0;
    // Later draws go into the target; a none id goes back to the output. Clears the clip rectangle.
    // False (and the output stays current) for stale ids or textures that are not targets.
    virtual bool SetRenderTarget(TextureId target) = 0;
    // Fills the whole current target, ignoring the clip rectangle.
    virtual void Clear(Color color) = 0;
    // Draws triangles (three indices each) onto the current target, textured unless the texture is none.
    // False, drawing nothing, when the texture id is stale.
    virtual bool DrawGeometry(std::span<const Vertex> vertices, std::span<const RenderIndex> indices,
                              TextureId texture, BlendMode blend) = 0;
    // Later draws only touch pixels inside the rectangle (current-target pixels).
    virtual void SetClipRect(PixelRect rect) = 0;
    virtual void ClearClipRect() = 0;
    // Shows the frame. A window's pixels cannot be read back after this; an offscreen output keeps them.
    virtual void EndFrame() = 0;

    // Copies the current target's pixels into the image (reusing its buffer). False when the backend
    // has no pixels (the null backend) or the read fails.
    virtual bool ReadPixels(RgbaImage& image) = 0;

    // Reads back the current target and writes it as a PNG. Logs and returns false on failure.
    bool SavePng(const std::string& path);

protected:
    // True when the size is not empty and the pixel span holds exactly its bytes. Otherwise asserts in
    // debug builds, logs naming the operation, and returns false so nothing reads past the span.
    static bool CheckPixels(const char* operation, PixelSize size, std::span<const std::uint8_t> rgba);
};

}  // namespace engine
