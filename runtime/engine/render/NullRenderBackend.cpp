// Headless backend: the same handle rules and argument checks as the SDL backend, counters instead
// of pixels.
#include "runtime/engine/render/NullRenderBackend.h"

#include <cassert>

namespace engine {

// Answers rendering calls from a table of texture sizes and a set of counters. Creating a texture
// adds a record without its pixels, and later calls look the handle up there, so UpdateTexture,
// SetRenderTarget and DrawGeometry refuse a stale one. BeginFrame and DrawGeometry feed the
// counters.
NullRenderBackend::NullRenderBackend(PixelSize outputSize) : m_OutputSize(outputSize) {}

TextureId NullRenderBackend::CreateTexture(PixelSize size, std::span<const std::uint8_t> rgba) {
    if (!CheckPixels("CreateTexture", size, rgba)) return {};
    return m_Textures.Add({size, false});
}

TextureId NullRenderBackend::CreateRenderTarget(PixelSize size) {
    assert(!size.IsEmpty());
    // With asserts compiled out, an empty size still ends here, before a record is added.
    if (size.IsEmpty()) return {};
    return m_Textures.Add({size, true});
}

bool NullRenderBackend::UpdateTexture(TextureId texture, std::span<const std::uint8_t> rgba) {
    const TextureRecord* record = m_Textures.Find(texture);
    // The pixels are checked against the size recorded at creation and then dropped.
    return record && CheckPixels("UpdateTexture", record->size, rgba);
}

bool NullRenderBackend::DestroyTexture(TextureId texture) { return m_Textures.Remove(texture); }

bool NullRenderBackend::IsValid(TextureId texture) const { return m_Textures.Find(texture) != nullptr; }

PixelSize NullRenderBackend::TextureSize(TextureId texture) const {
    const TextureRecord* record = m_Textures.Find(texture);
    return record ? record->size : PixelSize{};
}

PixelSize NullRenderBackend::BeginFrame(Color clearColor) {
    ++m_Counters.frames;
    return m_OutputSize;
}

bool NullRenderBackend::SetRenderTarget(TextureId target) {
    // No texture means the output itself, which has no record; other handles must come from
    // CreateRenderTarget.
    if (target.IsNone()) return true;
    const TextureRecord* record = m_Textures.Find(target);
    return record && record->isTarget;
}

bool NullRenderBackend::DrawGeometry(std::span<const Vertex> vertices, std::span<const RenderIndex> indices,
                                     TextureId texture, BlendMode blend) {
    assert(indices.size() % 3 == 0);
    if (!texture.IsNone() && !m_Textures.Find(texture)) {
        ++m_Counters.rejectedDraws;
        return false;
    }
    ++m_Counters.drawCalls;
    m_Counters.vertices += static_cast<std::int64_t>(vertices.size());
    // Six indices, one quad, count as two triangles.
    m_Counters.triangles += static_cast<std::int64_t>(indices.size() / 3);
    return true;
}

}  // namespace engine
