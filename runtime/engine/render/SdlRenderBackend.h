// The SDL2 backend: SDL_Renderer with SDL_RenderGeometry, either on a window or offscreen on a
// software renderer over an SDL_Surface (screenshots, pixel tests; needs no display and no video init).
#pragma once

#include <memory>

#include <SDL.h>

#include "runtime/engine/platform/SdlPointers.h"
#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/render/TextureTable.h"
#include "runtime/engine/render/internal/SoftwareTriangleSplit.h"

namespace engine {

class SdlRenderBackend final : public RenderBackend {
public:
    // Renders into the window (hardware if SDL has it, else SDL's software renderer). The window must
    // outlive the backend. Null (logged) when SDL cannot make a renderer for it.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, bool vsync);
    // Renders into a surface of the given size kept in memory. Null (logged) on failure.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(PixelSize size);

    ~SdlRenderBackend() override;

    TextureId CreateTexture(PixelSize size, std::span<const std::uint8_t> rgba) override;
    TextureId CreateRenderTarget(PixelSize size) override;
    bool UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) override;
    bool DestroyTexture(TextureId texture) override;
    bool IsValid(TextureId texture) const override;
    PixelSize TextureSize(TextureId texture) const override;

    PixelSize BeginFrame(Color clearColor) override;
    PixelSize OutputSize() const override;
    bool SetRenderTarget(TextureId target) override;
    void Clear(Color color) override;
    bool DrawGeometry(std::span<const Vertex> vertices, std::span<const RenderIndex> indices,
                      TextureId texture, BlendMode blend) override;
    void SetClipRect(PixelRect rect) override;
    void ClearClipRect() override;
    void EndFrame() override;
    bool ReadPixels(RgbaImage& image) override;

private:
    struct TextureRecord {
        SdlTexturePtr texture;
        PixelSize size;
        bool isTarget = false;
        BlendMode blend = BlendMode::Alpha;  // what the SDL texture is set to, to skip redundant calls
    };

    SdlRenderBackend(SdlSurfacePtr surface, SdlRendererPtr renderer);
    TextureId Add(SdlTexturePtr texture, PixelSize size, bool isTarget);
    bool Submit(std::span<const Vertex> vertices, std::span<const RenderIndex> indices, SDL_Texture* texture);

    // Declaration order is destruction order reversed: textures go before the renderer, the renderer
    // before the surface it draws into.
    SdlSurfacePtr m_Surface;  // offscreen only
    SdlRendererPtr m_Renderer;
    TextureTable<TextureRecord> m_Textures;
    TextureId m_CurrentTarget;
    PixelSize m_FrameOutputSize;
    BlendMode m_DrawBlend = BlendMode::Alpha;  // the renderer's blend mode for untextured geometry
    bool m_Software = false;  // SDL's software renderer: see DrawGeometry on its quad shortcut
    detail::SoftwareTriangleSplit m_Split;  // software only: large textured triangles cut to a safe size
};

}  // namespace engine
