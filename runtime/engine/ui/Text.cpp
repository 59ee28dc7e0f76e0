// Text: settings from the component's fields, the glyph quads as a mesh (one texture slot per atlas
// page), and the preferred size measured without building quads.
#include "runtime/engine/ui/Text.h"

#include <algorithm>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/internal/UIFonts.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine {
namespace {

// Component fields are copied into one reused settings record that feeds two separate paths. The
// mesh build keeps its layout and the atlas pages it used, which later answer texture lookups by
// slot; the measurement caches the preferred sizes behind its own dirty flag. A changed setting
// makes both stale. Fonts come from the UI registry, and without them either path stops with its
// results cleared.
constexpr std::size_t kMaxTextureSlots = 256;  // UIVertex::textureSlot is a byte

// One settings record for every layout and measure (main thread only, never nested), so that the font
// chain's copy reuses its storage: score texts lay out again whenever the score moves. Prepare sets
// every field.
TextGenerationSettings& ReusedSettings() {
    static TextGenerationSettings settings;
    return settings;
}

}  // namespace

void Text::SetText(std::string_view text) {
    // Writing the same string again costs one comparison and triggers no new layout.
    if (m_Text == text) return;
    m_Text.assign(text);
    Changed();
}

void Text::SetFont(FontChain font) {
    // Unlike the other setters this one does not compare first, so every call marks the text
    // dirty.
    m_Font = std::move(font);
    Changed();
}

void Text::Changed() {
    m_MeasureDirty = true;
    SetAllDirty();
}

void Text::OnRectTransformDimensionsChange() {
    // The height is measured against the rectangle's width, so a resize invalidates it; the base
    // call still has to run for the graphic's own handling.
    m_MeasureDirty = true;
    Graphic::OnRectTransformDimensionsChange();
}

bool Text::Prepare(Vector2 extents, TextGenerationSettings& settings) const {
    detail::UIFonts* fonts = detail::UIRegistry::Get().fonts;
    if (!fonts) {
        if (!m_ReportedNoFonts) Log::Error("Text '" + gameObject().Name() + "': no UI system provides fonts; it shows nothing");
        m_ReportedNoFonts = true;
        return false;
    }
    settings.font = m_Font ? *m_Font : fonts->Fonts().DefaultChain();
    settings.fontSize = m_FontSize;
    settings.fontStyle = m_FontStyle;
    settings.color = GetColor();
    settings.generationExtents = extents;
    settings.pivot = rectTransform().Pivot();
    settings.textAnchor = m_Alignment;
    settings.horizontalOverflow = m_HorizontalOverflow;
    settings.verticalOverflow = m_VerticalOverflow;
    settings.lineSpacing = m_LineSpacing;
    settings.richText = m_RichText;
    settings.resizeTextForBestFit = m_BestFit;
    settings.resizeTextMinSize = m_BestFitMin;
    settings.resizeTextMaxSize = m_BestFitMax;
    const Canvas* canvas = GetCanvas();
    settings.scaleFactor = canvas ? canvas->ScaleFactor() : 1.0f;
    return true;
}

void Text::OnPopulateMesh(VertexHelper& mesh) {
    // Cleared before any early return, so a failed build leaves no quads or texture slots from the
    // previous one.
    m_Generation.Clear();
    m_Pages.clear();
    TextGenerationSettings& settings = ReusedSettings();
    if (!Prepare(GetPixelAdjustedRect().Size(), settings)) return;
    detail::UIFonts& fonts = *detail::UIRegistry::Get().fonts;
    if (!fonts.Generator().Populate(LayoutText(), settings, m_Generation)) return;
    // Comes after the layout because laying out can add new glyphs to the atlas.
    fonts.Upload();
    for (const GlyphQuad& quad : m_Generation.quads) {
        if (quad.page == GlyphQuad::NoPage) continue;
        // A page's slot is its index in m_Pages, and a page not yet listed yields the list's size.
        // Quads on pages 3, 5, 3 get slots 0, 1, 0.
        auto slot = static_cast<std::size_t>(std::find(m_Pages.begin(), m_Pages.end(), quad.page) - m_Pages.begin());
        if (slot == m_Pages.size()) {
            // A page beyond the last slot is left out, since its number would wrap in the byte and
            // select another page's texture.
            if (slot == kMaxTextureSlots) continue;
            m_Pages.push_back(quad.page);
        }
        const int start = mesh.CurrentVertCount();
        for (int corner = 0; corner < 4; ++corner) {
            UIVertex vertex;
            vertex.position = {quad.position[corner].x, quad.position[corner].y, 0.0f};
            vertex.color = quad.color;
            // Atlas UVs count rows from the top; UI texture coordinates from the bottom.
            vertex.uv0 = {quad.uv[corner].x, 1.0f - quad.uv[corner].y};
            vertex.textureSlot = static_cast<std::uint8_t>(slot);
            mesh.AddVert(vertex);
        }
        // The two triangles share the diagonal between corners 0 and 2: a quad starting at vertex
        // 8 gives 8, 9, 10 and 10, 11, 8.
        mesh.AddTriangle(start, start + 1, start + 2);
        mesh.AddTriangle(start + 2, start + 3, start);
    }
}

const TextGeneration& Text::Generation() {
    Rebuild();
    return m_Generation;
}

TextureId Text::TextureAt(int slot) const {
    const detail::UIFonts* fonts = detail::UIRegistry::Get().fonts;
    // Slot 0 is also out of range while no page is in use, so the main texture of an empty text is
    // a default id.
    if (!fonts || slot < 0 || slot >= static_cast<int>(m_Pages.size())) return {};
    return fonts->Atlas().PageTexture(m_Pages[static_cast<std::size_t>(slot)]);
}

void Text::Measure() const {
    if (!m_MeasureDirty) return;
    // Reading the width and then the height therefore measures only once.
    m_MeasureDirty = false;
    m_Measured.Clear();
    TextGenerationSettings& settings = ReusedSettings();
    if (!Prepare(rectTransform().GetRect().Size(), settings)) return;
    detail::UIRegistry::Get().fonts->Generator().Measure(LayoutText(), settings, m_Measured);
}

float Text::PreferredWidth() const {
    Measure();
    return m_Measured.preferredWidth;
}

float Text::PreferredHeight() const {
    Measure();
    return m_Measured.preferredHeight;
}

}  // namespace engine
