// Glyph warm-up through the text's own layout, so that the glyph keys are those its later strings ask for.
#include "runtime/engine/ui/TextGlyphWarmup.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/internal/UIRegistry.h"

namespace engine {

void WarmTextGlyphs(Text& text, std::string_view characters) {
    if (!detail::UIRegistry::Get().fonts || characters.empty()) return;
    std::string kept = text.GetText();
    const HorizontalWrapMode horizontal = text.HorizontalOverflow();
    const VerticalWrapMode vertical = text.VerticalOverflow();
    const bool bestFit = text.ResizeTextForBestFit();
    const bool richText = text.SupportRichText();
    // Unbounded both ways and at the text's own size, so that no character is dropped or shrunk by
    // the text's box, and read as plain characters.
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text.SetVerticalOverflow(VerticalWrapMode::Overflow);
    text.SetResizeTextForBestFit(false);
    text.SetSupportRichText(false);
    text.SetText(std::string(characters));
    text.Generation();
    text.SetSupportRichText(richText);
    text.SetResizeTextForBestFit(bestFit);
    text.SetVerticalOverflow(vertical);
    text.SetHorizontalOverflow(horizontal);
    text.SetText(std::move(kept));
}

void WarmTextGlyphsUnder(const Transform& root, std::string_view characters) {
    std::vector<Text*> texts;
    root.gameObject().GetComponentsInChildren<Text>(true, texts);
    for (Text* text : texts) WarmTextGlyphs(*text, characters);
}

}  // namespace engine
