// The headless backend for tests, CI and benchmarks: draws nothing, but keeps texture handles and
// sizes exactly like a real backend and counts what it was asked to do.
#pragma once

#include <cstdint>

#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/TextureTable.h"

namespace engine {

// Totals since construction or the last ResetCounters.
struct NullRenderCounters {
    std::int64_t frames = 0;     // BeginFrame calls
    std::int64_t drawCalls = 0;  // accepted DrawGeometry calls
    std::int64_t vertices = 0;
    std::int64_t triangles = 0;
    std::int64_t rejectedDraws = 0;  // DrawGeometry calls with a stale texture
};

class NullRenderBackend : public RenderBackend {
public:
    explicit NullRenderBackend(PixelSize outputSize = {1280, 720});

    void SetOutputSize(PixelSize size) { m_OutputSize = size; }
    const NullRenderCounters& Counters() const { return m_Counters; }
    void ResetCounters() { m_Counters = {}; }
    std::size_t TextureCount() const { return m_Textures.Count(); }

    TextureId CreateTexture(PixelSize size, std::span<const std::uint8_t> rgba) override;
    TextureId CreateRenderTarget(PixelSize size) override;
    bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) override;
    bool DestroyTexture(TextureId texture) override;
    bool IsValid(TextureId texture) const override;
    PixelSize TextureSize(TextureId texture) const override;

    PixelSize BeginFrame(Color clearColor) override;
    PixelSize OutputSize() const override { return m_OutputSize; }
    bool SetRenderTarget(TextureId target) override;
    void Clear(Color color) override {}
    bool DrawGeometry(std::span<const Vertex> vertices, std::span<const RenderIndex> indices,
                      TextureId texture, BlendMode blend) override;
    void SetClipRect(PixelRect rect) override {}
    void ClearClipRect() override {}
    void EndFrame() override {}
    bool ReadPixels(RgbaImage& image) override { return false; }

private:
    struct TextureRecord {
        PixelSize size;
        bool isTarget = false;
    };

    PixelSize m_OutputSize;
    TextureTable<TextureRecord> m_Textures;
    NullRenderCounters m_Counters;
};

}  // namespace engine
