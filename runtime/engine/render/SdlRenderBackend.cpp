// SDL2 backend: textures as SDL_Texture in a checked-handle table, geometry through
// SDL_RenderGeometryRaw straight from our vertex array, read-back as RGBA32.
#include "runtime/engine/render/SdlRenderBackend.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <string>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

// Draws triangle lists through an SDL_Renderer that belongs to a window or writes into a surface
// in memory. Both factories end in the same constructor, which asks SDL whether the renderer is
// its software one; DrawGeometry takes extra steps on textured draws when it is. Callers hold ids
// that are looked up in m_Textures at each use, so a stale id makes a call fail without reaching
// SDL. A frame runs from BeginFrame through target, clip and draw calls to EndFrame, and
// m_CurrentTarget decides which size OutputSize, ReadPixels and the triangle split work with.
static_assert(sizeof(Color32) == sizeof(SDL_Color) && offsetof(Color32, a) == offsetof(SDL_Color, a),
              "vertex colours are handed to SDL as SDL_Color");

SDL_BlendMode ToSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

void SetDrawColor(SDL_Renderer* renderer, Color color) {
    const Color32 c = Color32(color);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

// SDL keeps one current error message, so call this straight after the failing call, before
// another SDL call can replace the text.
void LogSdlError(const std::string& what) { Log::Error(what + ": " + SDL_GetError()); }

// SDL's software renderer draws two triangles that form an axis-aligned rectangle as a rectangle
// copy, which can flip a texture but not turn it: a quad turned by a quarter (its texture's u running
// along the screen's y) comes out mirrored. True when the triangles at `first` (a, b, c), (a, c, d)
// form such a quad.
bool IsQuarterTurnedQuad(std::span<const Vertex> vertices, std::span<const RenderIndex> indices, std::size_t first) {
    if (first + 6 > indices.size()) return false;
    const RenderIndex* i = indices.data() + first;
    // The shared diagonal must be written as a, c: indices 0 1 2 0 2 3 match, while 0 1 2 2 3 0
    // describe the same quad and do not.
    if (i[3] != i[0] || i[4] != i[2]) return false;
    const Vertex& a = vertices[static_cast<std::size_t>(i[0])];
    const Vertex& b = vertices[static_cast<std::size_t>(i[1])];
    constexpr float eps = 1e-4f;
    const bool edgeVertical = std::fabs(b.position.x - a.position.x) < eps;
    const bool edgeHorizontal = std::fabs(b.position.y - a.position.y) < eps;
    // Looks at the edge a-b alone. With a at (0, 0) and b at (0, 50), uv going from (0, 0) to (1,
    // 0) means u runs down the screen: turned. Going to (0, 1) instead is upright. A quad at 45
    // degrees has neither kind of edge and gives false.
    return (edgeVertical && std::fabs(b.uv.x - a.uv.x) > eps) || (edgeHorizontal && std::fabs(b.uv.y - a.uv.y) > eps);
}

// Both blend modes leave the target as it was where the source's alpha is zero, so a draw whose every
// vertex is fully transparent changes no pixel. Such draws exist (full-screen fade and click-catching
// panels at rest), and on a software rasteriser each costs a full pass over the pixels it covers.
bool DrawsNothing(std::span<const Vertex> vertices, std::span<const RenderIndex> indices) {
    // Stops at the first visible vertex, so an ordinary draw pays for little more than one lookup.
    // Vertices that no index refers to are not considered.
    for (const RenderIndex index : indices)
        if (vertices[static_cast<std::size_t>(index)].color.a != 0) return false;
    return true;
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window, bool vsync) {
    const Uint32 wanted = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SdlRendererPtr renderer(SDL_CreateRenderer(window, -1, wanted));
    if (!renderer) {
        Log::Warning(std::string("render: no accelerated renderer (") + SDL_GetError() + "), trying software");
        // The second attempt leaves out the vsync flag even when the caller asked for it, which is
        // why the log line below reports the flags the renderer really has.
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!renderer) {
        LogSdlError("render: cannot create a renderer for the window");
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    const bool synced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("render: SDL renderer '") + info.name + "'" + (synced ? " with vsync" : ""));
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(nullptr, std::move(renderer)));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(PixelSize size) {
    assert(!size.IsEmpty());
    SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        LogSdlError("render: cannot create the offscreen surface");
        return nullptr;
    }
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        LogSdlError("render: cannot create the offscreen software renderer");
        return nullptr;
    }
    // The software renderer writes into the surface's pixels but does not own them, so the surface
    // is handed over too and kept as long as the renderer.
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(surface), std::move(renderer)));
}

SdlRenderBackend::SdlRenderBackend(SdlSurfacePtr surface, SdlRendererPtr renderer)
    : m_Surface(std::move(surface)), m_Renderer(std::move(renderer)) {
    // SDL starts a renderer with blending off. Setting it here makes m_DrawBlend true from the
    // start; otherwise the first untextured Alpha draw would see no change, skip the call and draw
    // unblended.
    SDL_SetRenderDrawBlendMode(m_Renderer.get(), ToSdl(m_DrawBlend));
    // Gives the cached size a real value before the first BeginFrame, for draws and targets used
    // ahead of it.
    m_FrameOutputSize = OutputSize();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m_Renderer.get(), &info);
    m_Software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderBackend::~SdlRenderBackend() = default;

TextureId SdlRenderBackend::Add(SdlTexturePtr texture, PixelSize size, bool isTarget) {
    // Must agree with the blend stored in the record below, because DrawGeometry calls SDL only
    // when the requested mode differs from the record's.
    SDL_SetTextureBlendMode(texture.get(), ToSdl(BlendMode::Alpha));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return m_Textures.Add({std::move(texture), size, isTarget, BlendMode::Alpha});
}

TextureId SdlRenderBackend::CreateTexture(PixelSize size, std::span<const std::uint8_t> rgba) {
    if (!CheckPixels("CreateTexture", size, rgba)) return {};
    SdlTexturePtr texture(SDL_CreateTexture(m_Renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            size.width, size.height));
    // The pitch is in bytes with rows packed tightly: 64 pixels wide gives 256. The null test
    // comes first so that a failed creation never reaches the upload.
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, rgba.data(), size.width * 4) != 0) {
        LogSdlError("CreateTexture: " + std::to_string(size.width) + "x" + std::to_string(size.height));
        return {};
    }
    return Add(std::move(texture), size, false);
}

TextureId SdlRenderBackend::CreateRenderTarget(PixelSize size) {
    assert(!size.IsEmpty());
    SdlTexturePtr texture(SDL_CreateTexture(m_Renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                            size.width, size.height));
    if (!texture) {
        LogSdlError("CreateRenderTarget: " + std::to_string(size.width) + "x" + std::to_string(size.height));
        return {};
    }
    // New target textures hold garbage on some drivers; clear them without disturbing the caller's target.
    SDL_Texture* previous = SDL_GetRenderTarget(m_Renderer.get());
    SDL_SetRenderTarget(m_Renderer.get(), texture.get());
    // This changes the renderer's draw colour for good, which disturbs nobody: Clear sets its own
    // each time and geometry carries its colours in the vertices.
    SetDrawColor(m_Renderer.get(), Color::Clear());
    SDL_RenderClear(m_Renderer.get());
    SDL_SetRenderTarget(m_Renderer.get(), previous);
    return Add(std::move(texture), size, true);
}

bool SdlRenderBackend::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
    TextureRecord* record = m_Textures.Find(texture);
    // The data is checked against the size stored at creation, so an update replaces the whole
    // texture and cannot resize it.
    if (!record || !CheckPixels("UpdateTexture", record->size, rgba)) return false;
    if (SDL_UpdateTexture(record->texture.get(), nullptr, rgba.data(), record->size.width * 4) != 0) {
        LogSdlError("UpdateTexture");
        return false;
    }
    return true;
}

bool SdlRenderBackend::DestroyTexture(TextureId texture) {
    // Leave the target before its record goes; otherwise m_CurrentTarget would keep naming a
    // removed texture and the size lookups based on it would come back empty.
    if (texture == m_CurrentTarget) SetRenderTarget({});
    return m_Textures.Remove(texture);
}

bool SdlRenderBackend::IsValid(TextureId texture) const { return m_Textures.Find(texture) != nullptr; }

PixelSize SdlRenderBackend::TextureSize(TextureId texture) const {
    const TextureRecord* record = m_Textures.Find(texture);
    return record ? record->size : PixelSize{};
}

PixelSize SdlRenderBackend::BeginFrame(Color clearColor) {
    // The switch back to the output has to come before the size is read: while a target is set,
    // OutputSize returns the cached value and a window resize would go unnoticed.
    SetRenderTarget({});
    m_FrameOutputSize = OutputSize();
    Clear(clearColor);
    return m_FrameOutputSize;
}

PixelSize SdlRenderBackend::OutputSize() const {
    // SDL reports the target's size while one is set; the output's is the one cached at BeginFrame.
    if (!m_CurrentTarget.IsNone()) return m_FrameOutputSize;
    PixelSize size;
    SDL_GetRendererOutputSize(m_Renderer.get(), &size.width, &size.height);
    return size;
}

// A stale id, or a texture not made by CreateRenderTarget, returns false and leaves the current
// target and clip as they were. Success drops the clip rectangle, which was meant for the previous
// target's pixels, so set the clip after the target.
bool SdlRenderBackend::SetRenderTarget(TextureId target) {
    SDL_Texture* sdlTarget = nullptr;
    if (!target.IsNone()) {
        const TextureRecord* record = m_Textures.Find(target);
        if (!record || !record->isTarget) return false;
        sdlTarget = record->texture.get();
    }
    if (SDL_SetRenderTarget(m_Renderer.get(), sdlTarget) != 0) {
        LogSdlError("SetRenderTarget");
        return false;
    }
    m_CurrentTarget = target;
    ClearClipRect();
    return true;
}

// SDL clears the whole target here, even while a clip rectangle is set.
void SdlRenderBackend::Clear(Color color) {
    SetDrawColor(m_Renderer.get(), color);
    SDL_RenderClear(m_Renderer.get());
}

bool SdlRenderBackend::DrawGeometry(std::span<const Vertex> vertices, std::span<const RenderIndex> indices,
                                    TextureId texture, BlendMode blend) {
    assert(indices.size() % 3 == 0);
    SDL_Texture* sdlTexture = nullptr;
    if (!texture.IsNone()) {
        TextureRecord* record = m_Textures.Find(texture);
        if (!record) return false;
        assert(texture != m_CurrentTarget && "a render target cannot be drawn into itself");
        // SDL takes the blend mode from the texture for textured geometry and from the renderer
        // for the rest, hence two cached states, each updated only on a change.
        if (record->blend != blend) {
            SDL_SetTextureBlendMode(record->texture.get(), ToSdl(blend));
            record->blend = blend;
        }
        sdlTexture = record->texture.get();
    } else if (m_DrawBlend != blend) {
        SDL_SetRenderDrawBlendMode(m_Renderer.get(), ToSdl(blend));
        m_DrawBlend = blend;
    }
    // Also keeps an empty vertex array from reaching Submit, which takes the address of the first
    // vertex.
    if (vertices.empty() || indices.empty() || DrawsNothing(vertices, indices)) return true;
    if (m_Software && sdlTexture) {
        const PixelSize output = m_CurrentTarget.IsNone() ? m_FrameOutputSize : TextureSize(m_CurrentTarget);
        // When Split returns true its lists replace the caller's for the rest of the draw; an
        // empty result counts as drawn.
        if (m_Split.Split(vertices, indices, TextureSize(texture), output)) {
            vertices = m_Split.Vertices();
            indices = m_Split.Indices();
            if (indices.empty()) return true;
        }
    }
    // Quarter-turned quads go one triangle per call, so the software shortcut never sees their pair.
    std::size_t start = 0;
    if (m_Software && sdlTexture) {
        // `start` is the first index not yet submitted. With 18 indices and a turned quad at 6,
        // the calls cover 0-5, 6-8, 9-11 and finally 12-17, so the drawing order, which blending
        // depends on, is kept.
        for (std::size_t at = 0; at + 6 <= indices.size(); at += 6) {
            if (!IsQuarterTurnedQuad(vertices, indices, at)) continue;
            if (!Submit(vertices, indices.subspan(start, at - start), sdlTexture) ||
                !Submit(vertices, indices.subspan(at, 3), sdlTexture) ||
                !Submit(vertices, indices.subspan(at + 3, 3), sdlTexture))
                return false;
            start = at + 6;
        }
    }
    return Submit(vertices, indices.subspan(start), sdlTexture);
}

bool SdlRenderBackend::Submit(std::span<const Vertex> vertices, std::span<const RenderIndex> indices,
                              SDL_Texture* texture) {
    // Runs are empty when a turned quad comes first, directly follows another or ends the list.
    if (indices.empty()) return true;
    constexpr int stride = sizeof(Vertex);
    const Vertex& first = vertices.front();
    // Position, colour and uv are interleaved, so the three pointers start in the first vertex and
    // share one stride. The full vertex array goes with every run because the indices count from
    // its start.
    const int result = SDL_RenderGeometryRaw(
        m_Renderer.get(), texture, &first.position.x, stride, reinterpret_cast<const SDL_Color*>(&first.color),
        stride, &first.uv.x, stride, static_cast<int>(vertices.size()), indices.data(),
        static_cast<int>(indices.size()), sizeof(RenderIndex));
    if (result != 0) {
        LogSdlError("DrawGeometry");
        return false;
    }
    return true;
}

// Stays in force until ClearClipRect or the next successful SetRenderTarget, the one in BeginFrame
// included.
void SdlRenderBackend::SetClipRect(PixelRect rect) {
    const SDL_Rect sdlRect{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderSetClipRect(m_Renderer.get(), &sdlRect);
}

void SdlRenderBackend::ClearClipRect() { SDL_RenderSetClipRect(m_Renderer.get(), nullptr); }

// SDL does not promise the back buffer's contents after presenting, so read the output with
// ReadPixels before this.
void SdlRenderBackend::EndFrame() { SDL_RenderPresent(m_Renderer.get()); }

bool SdlRenderBackend::ReadPixels(RgbaImage& image) {
    const PixelSize size = m_CurrentTarget.IsNone() ? OutputSize() : TextureSize(m_CurrentTarget);
    if (size.IsEmpty()) return false;
    // Sized before the read because SDL writes straight into the pixels: 320x200 needs rows of
    // 1280 bytes. A failed read therefore still leaves the image resized.
    image.Resize(size);
    if (SDL_RenderReadPixels(m_Renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             size.width * 4) != 0) {
        LogSdlError("ReadPixels");
        return false;
    }
    return true;
}

}  // namespace engine
