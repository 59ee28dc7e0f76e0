// Text: a Graphic that shows a string through the shared text layout: font, size, style, colour,
// alignment, wrapping, line spacing, best fit and rich text, one quad per character, and its
// preferred size for layouts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/text/TextGeneration.h"
#include "runtime/engine/text/TextGenerationSettings.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/LayoutElementInterface.h"

namespace engine {

// Sizes are canvas units; glyphs are rasterised at the canvas scale, so scaled text stays sharp. Each
// visible character is one quad (four vertices, two triangles) in reading order, so per-character
// effects can find a character's vertices at 4 * its place among the quads (Generation() tells which
// source character each quad shows). Inline image places (<quad>) take room but draw nothing here.
class Text : public Behaviour<Text, Graphic>, public ILayoutElement {
public:
    const std::string& GetText() const { return m_Text; }  // UTF-8; "\n" breaks lines
    // Copied into the text's own string, which keeps its storage: a score or a name written again and
    // again allocates only when it outgrows every string the text held before.
    void SetText(std::string_view text);
    // The fonts characters come from; none set: the UI's default chain (every shipped language).
    void SetFont(FontChain font);
    int FontSize() const { return m_FontSize; }  // canvas units; default 14
    void SetFontSize(int size) { Set(m_FontSize, size); }
    FontStyle GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(FontStyle style) { Set(m_FontStyle, style); }
    TextAnchor Alignment() const { return m_Alignment; }  // default UpperLeft
    void SetAlignment(TextAnchor alignment) { Set(m_Alignment, alignment); }
    HorizontalWrapMode HorizontalOverflow() const { return m_HorizontalOverflow; }  // default Wrap
    void SetHorizontalOverflow(HorizontalWrapMode mode) { Set(m_HorizontalOverflow, mode); }
    VerticalWrapMode VerticalOverflow() const { return m_VerticalOverflow; }  // default Truncate
    void SetVerticalOverflow(VerticalWrapMode mode) { Set(m_VerticalOverflow, mode); }
    float LineSpacing() const { return m_LineSpacing; }  // default 1
    void SetLineSpacing(float spacing) { Set(m_LineSpacing, spacing); }
    bool SupportRichText() const { return m_RichText; }  // default true
    void SetSupportRichText(bool value) { Set(m_RichText, value); }
    // The largest whole size in [min, max] at which the text fits its rectangle.
    bool ResizeTextForBestFit() const { return m_BestFit; }
    void SetResizeTextForBestFit(bool value) { Set(m_BestFit, value); }
    void SetResizeTextMinSize(int size) { Set(m_BestFitMin, size); }
    void SetResizeTextMaxSize(int size) { Set(m_BestFitMax, size); }

    // The layout behind the current mesh (rebuilt first when dirty): quads, lines, the size used.
    const TextGeneration& Generation();

    TextureId MainTexture() const override { return TextureAt(0); }
    int TextureCount() const override { return static_cast<int>(m_Pages.size()); }
    TextureId TextureAt(int slot) const override;

    // ILayoutElement: the text's natural size (no wrapping for the width; wrapped to the rectangle's
    // width for the height); no minimum, no flexibility.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;
    void OnRectTransformDimensionsChange() override;
    // The string laid out and measured: the text itself, or what a subclass makes of it (markup of
    // its own replaced).
    virtual const std::string& LayoutText() const { return m_Text; }
    // The layout of the last mesh build, without rebuilding (for subclasses inside their own build).
    const TextGeneration& LastGeneration() const { return m_Generation; }

private:
    // False (logged once per text) when no UI system provides fonts.
    bool Prepare(Vector2 extents, TextGenerationSettings& settings) const;
    // Measures the preferred size again when the text or the rectangle changed.
    void Measure() const;
    template <class T> void Set(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        Changed();
    }
    void Changed();

    std::string m_Text;
    std::optional<FontChain> m_Font;
    int m_FontSize = 14;
    FontStyle m_FontStyle = FontStyle::Normal;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_VerticalOverflow = VerticalWrapMode::Truncate;
    float m_LineSpacing = 1.0f;
    bool m_RichText = true;
    bool m_BestFit = false;
    int m_BestFitMin = 10;
    int m_BestFitMax = 40;
    TextGeneration m_Generation;
    std::vector<int> m_Pages;  // atlas page of each texture slot, in order of first use
    mutable TextGeneration m_Measured;
    mutable bool m_MeasureDirty = true;
    mutable bool m_ReportedNoFonts = false;
};

}  // namespace engine
