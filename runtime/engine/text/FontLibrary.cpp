// Font loading, the default chain's paths (Debian's first, then other distributions' layouts),
// font choice per character and glyph rasterisation, placeholder boxes included.
#include "runtime/engine/text/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/text/internal/Font.h"
#include "runtime/engine/text/internal/UnicodeClasses.h"
#include "runtime/engine/text/internal/Utf8.h"

namespace engine {
namespace {

// Keeps loaded fonts in numbered slots, and the slot number is the FontId that callers hold. Load
// opens paths and records what succeeded, DefaultChain runs Load over the built-in families,
// Choose asks the chain's faces for a character, and Rasterise finds the chosen font again by its
// id and lets it draw. Slots are added but not removed until destruction, so an id stays good for
// the library's life. Both font libraries must have started in the constructor before Load opens
// anything.
struct FamilyPaths {
    std::vector<std::string> regular;
    std::vector<std::string> bold;
    // One index serves the regular and bold files alike. The families below leave it at 0, which
    // is the first face of a .ttc collection.
    int faceIndex = 0;
};

// Each family's candidates: Debian's paths (scripts/packages.txt installs them), then the layouts of
// other common distributions.
std::vector<FamilyPaths> DefaultFamilies() {
    // Keeps the folder order, and Load takes the first path that opens, so earlier folders win.
    const auto paths = [](std::initializer_list<const char*> folders, const char* file) {
        std::vector<std::string> out;
        for (const char* folder : folders) out.push_back(std::string(folder) + "/" + file);
        return out;
    };
    const auto dejavu = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
                         "/usr/share/fonts/dejavu-sans-fonts"};
    const auto noto = {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/noto", "/usr/share/fonts/google-noto"};
    // This order becomes the chain's order, so a character that two families share is drawn from
    // the earlier one. The empty bold list at the end leaves that family without a bold face.
    return {
        {paths(dejavu, "DejaVuSans.ttf"), paths(dejavu, "DejaVuSans-Bold.ttf")},
        {paths(noto, "NotoSansThai-Regular.ttf"), paths(noto, "NotoSansThai-Bold.ttf")},
        {paths(noto, "NotoSansDevanagari-Regular.ttf"), paths(noto, "NotoSansDevanagari-Bold.ttf")},
        {paths(noto, "NotoSansBengali-Regular.ttf"), paths(noto, "NotoSansBengali-Bold.ttf")},
        {paths({"/usr/share/fonts/truetype/wqy", "/usr/share/fonts/wenquanyi/wqy-microhei",
                "/usr/share/fonts/wqy-microhei"},
               "wqy-microhei.ttc"),
         {}},
    };
}

}  // namespace

// At 32 px the box is 16 wide and 22 high with a border of 2, a gap of 3 and an advance of 22. The
// lower limits matter at tiny sizes: at 1 px it is 3 x 4 with a border of 1, which still leaves a
// hole in the middle.
PlaceholderBox PlaceholderBox::AtSize(int pixelSize) {
    const float s = static_cast<float>(std::max(pixelSize, 1));
    PlaceholderBox box;
    box.width = std::max(3, static_cast<int>(std::lround(s * 0.5f)));
    box.height = std::max(4, static_cast<int>(std::lround(s * 0.7f)));
    box.border = std::max(1, static_cast<int>(std::lround(s / 16.0f)));
    box.left = std::max(1, static_cast<int>(std::lround(s * 0.08f)));
    // The same gap is kept after the box as before it, so neighbouring boxes do not touch.
    box.advance = box.width + 2 * box.left;
    return box;
}

void FontLibrary::FreeTypeDeleter::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }

FontLibrary::FontLibrary() {
    // Remembered so that the destructor calls TTF_Quit only after a successful start.
    m_TtfStarted = TTF_Init() == 0;
    if (!m_TtfStarted) Log::Error(std::string("FontLibrary: SDL_ttf cannot start: ") + TTF_GetError());
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        m_FreeType.reset(library);
    } else {
        Log::Error("FontLibrary: FreeType cannot start");
    }
}

FontLibrary::~FontLibrary() {
    m_Fonts.clear();  // faces go before the libraries that made them
    m_FreeType.reset();
    if (m_TtfStarted) TTF_Quit();
}

FontId FontLibrary::Load(std::span<const std::string> candidates, int faceIndex) {
    if (!IsReady()) {
        Log::Error("FontLibrary: cannot load fonts, the font libraries did not start");
        return {};
    }
    std::string tried;
    for (const std::string& path : candidates) {
        // Checked for each candidate in turn, so an earlier path that failed before is tried again
        // before a later, already loaded one is reused.
        const auto known = m_ByPath.find({path, faceIndex});
        if (known != m_ByPath.end()) return known->second;
        std::string error;
        std::unique_ptr<Font> font = Font::Open(path, faceIndex, m_FreeType.get(), error);
        if (!font) {
            tried += (tried.empty() ? "'" : ", '") + path + "' (" + error + ")";
            continue;
        }
        m_Fonts.push_back(std::move(font));
        // Taken after the push, so the first font gets 1 and 0 stays free to mean none.
        const FontId id{static_cast<std::uint32_t>(m_Fonts.size())};
        m_ByPath.emplace(std::make_pair(path, faceIndex), id);
        return id;
    }
    Log::Error("FontLibrary: no font found; tried " + (tried.empty() ? std::string("no path") : tried));
    return {};
}

FontId FontLibrary::Load(const std::string& path, int faceIndex) {
    return Load(std::span<const std::string>(&path, 1), faceIndex);
}

const FontChain& FontLibrary::DefaultChain() {
    if (m_DefaultChainLoaded) return m_DefaultChain;
    // Set before loading, so a failed attempt is not repeated: a chain that comes out empty stays
    // empty.
    m_DefaultChainLoaded = true;
    for (const FamilyPaths& family : DefaultFamilies()) {
        const FontId regular = Load(family.regular, family.faceIndex);
        // A family without its regular face is dropped whole. One that lacks just its bold face is
        // kept with an invalid bold id, and Choose falls back to emboldening.
        if (!regular.IsValid()) continue;
        const FontId bold = family.bold.empty() ? FontId{} : Load(family.bold, family.faceIndex);
        m_DefaultChain.families.push_back({regular, bold});
    }
    if (m_DefaultChain.IsEmpty()) Log::Error("FontLibrary: no default font found: texts will not show");
    return m_DefaultChain;
}

Font* FontLibrary::Find(FontId id) {
    if (!id.IsValid() || id.index > m_Fonts.size()) return nullptr;
    return m_Fonts[id.index - 1].get();
}

FontChoice FontLibrary::Choose(const FontChain& chain, char32_t c, bool bold, const FontChoice& preferred) {
    // The earlier choice comes back whole, its syntheticBold included; the bold argument is not
    // looked at on this path.
    if (preferred.found && IsScriptNeutral(c)) {
        if (Font* font = Find(preferred.font); font && font->HasGlyph(c)) return preferred;
    }
    for (const FontFamily& family : chain.families) {
        // Both faces of a family are tried before the next family, so a character missing from the
        // bold face is emboldened from its own regular face rather than taken from another design.
        if (bold && family.bold.IsValid()) {
            if (Font* font = Find(family.bold); font && font->HasGlyph(c)) return {family.bold, false, true};
        }
        if (Font* font = Find(family.regular); font && font->HasGlyph(c)) return {family.regular, bold, true};
    }
    return {chain.MainFont(), false, false};
}

void FontLibrary::ReportMissingGlyph(char32_t c) {
    if (!m_ReportedMissing.insert(c).second) return;
    Log::Warning("Text: no font of the chain has " + CodepointName(c) + "; a placeholder box is shown");
}

bool FontLibrary::Rasterise(const GlyphKey& key, GlyphBitmap& bitmap) {
    if (key.kind == GlyphKind::Placeholder) {
        const PlaceholderBox box = PlaceholderBox::AtSize(key.pixelSize);
        bitmap.width = box.width;
        bitmap.height = box.height;
        bitmap.left = box.left;
        // Top equal to the height makes the box stand on the baseline.
        bitmap.top = box.height;
        // Clears what an earlier glyph left in the reused buffer, since the loop writes edge
        // pixels alone.
        bitmap.alpha.assign(static_cast<std::size_t>(box.width * box.height), 0);
        for (int y = 0; y < box.height; ++y) {
            for (int x = 0; x < box.width; ++x) {
                const bool edge = x < box.border || y < box.border || x >= box.width - box.border ||
                                  y >= box.height - box.border;
                if (edge) bitmap.alpha[static_cast<std::size_t>(y * box.width + x)] = 255;
            }
        }
        return true;
    }
    Font* font = Find(key.font);
    if (!font) {
        Log::Error("FontLibrary: glyph asked of an unknown font");
        return false;
    }
    if (key.kind == GlyphKind::GlyphIndex) return font->RenderGlyphIndex(key.pixelSize, key.syntheticBold, key.id, bitmap);
    return font->RenderCodepoint(key.pixelSize, key.syntheticBold, static_cast<char32_t>(key.id), bitmap);
}

}  // namespace engine
