// The fonts, glyph atlas and text layout that every UI text shares, with the backend the atlas pages
// are uploaded to. Owned by the UI system; texts find it through the UI registry.
#pragma once

#include "runtime/engine/render/RenderBackend.h"
#include "runtime/engine/text/FontLibrary.h"
#include "runtime/engine/text/GlyphAtlas.h"
#include "runtime/engine/text/TextGenerator.h"

namespace engine::detail {

// Main thread only. The default font chain loads on first use (several megabytes of font files).
class UIFonts {
public:
    explicit UIFonts(RenderBackend& backend) : m_Backend(backend), m_Atlas(m_Fonts), m_Generator(m_Fonts, m_Atlas) {}

    FontLibrary& Fonts() { return m_Fonts; }
    GlyphAtlas& Atlas() { return m_Atlas; }
    const GlyphAtlas& Atlas() const { return m_Atlas; }
    TextGenerator& Generator() { return m_Generator; }
    // Makes textures for new and changed atlas pages, so a text's pages exist when it is batched.
    bool Upload() { return m_Atlas.Upload(m_Backend); }

private:
    RenderBackend& m_Backend;
    FontLibrary m_Fonts;
    GlyphAtlas m_Atlas;
    TextGenerator m_Generator;
};

}  // namespace engine::detail
