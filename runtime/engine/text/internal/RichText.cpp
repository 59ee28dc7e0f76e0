// Rich-text tag scanner: a stack of open tags, each push adding one style, with strict checks so
// that text that merely looks like a tag is shown rather than swallowed.
#include "runtime/engine/text/internal/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace engine {
namespace {

// Counts the content without brackets. It also bounds how far each '<' makes the scanner look
// ahead.
constexpr std::size_t MaxTagLength = 256;
// An opening tag beyond this depth is shown as text.
constexpr std::size_t MaxNesting = 32;
// Gives an inline image one slot of its own in chars, so later steps can index it like a
// character.
constexpr char32_t ObjectReplacement = 0xFFFC;

enum class TagKind : std::uint8_t { Color, Bold, Italic, Size };

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// Packed with red in the top byte and alpha in the lowest. Names must be lower case, because
// TryTag lower-cases the tag before it is compared.
constexpr NamedColor NamedColors[] = {
    {"aqua", 0x00FFFFFF},    {"black", 0x000000FF},     {"blue", 0x0000FFFF},   {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},    {"darkblue", 0x0000A0FF},  {"fuchsia", 0xFF00FFFF}, {"gray", 0x808080FF},
    {"green", 0x008000FF},   {"grey", 0x808080FF},      {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},    {"navy", 0x000080FF},   {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},  {"purple", 0x800080FF},    {"red", 0xFF0000FF},    {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},    {"white", 0xFFFFFFFF},     {"yellow", 0xFFFF00FF},
};

// Strips only a matching pair; a lone or mismatched quote stays in the value and makes the later
// parse fail.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<std::uint32_t> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::uint32_t rgba = 0;
        const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), rgba, 16);
        // The whole string must be consumed, so "12345g" is rejected rather than read as 0x12345.
        if (error != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
        // Six digits get full alpha: "#ff8000" becomes 0xFF8000FF. Eight digits already carry
        // theirs.
        return hex.size() == 6 ? (rgba << 8) | 0xFF : rgba;
    }
    for (const NamedColor& named : NamedColors) {
        if (named.name == value) return named.rgba;
    }
    return std::nullopt;
}

// A positive decimal number, optionally a percentage of percentOf.
std::optional<float> ParseSize(std::string_view value, float percentOf) {
    // Quotes come off before the percent sign is looked for, so "50%" in quotes works; with
    // percentOf 20 it gives 10.
    value = Unquote(value);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // Written as !(number > 0) so that NaN, which from_chars can read, fails along with zero and
    // negatives.
    if (value.empty() || error != std::errc{} || end != value.data() + value.size() || !(number > 0.0f)) {
        return std::nullopt;
    }
    return percent ? number * percentOf / 100.0f : number;
}

// The value of attribute name in a quad tag's attribute list ("name=x size=12 width=1").
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view name) {
    // Items are split at spaces, so a value can't contain one even in quotes. The '=' must follow
    // the name directly, and the first match wins.
    std::size_t at = 0;
    while (at < attributes.size()) {
        while (at < attributes.size() && attributes[at] == ' ') ++at;
        std::size_t end = attributes.find(' ', at);
        if (end == std::string_view::npos) end = attributes.size();
        const std::string_view item = attributes.substr(at, end - at);
        if (item.size() > name.size() && item.substr(0, name.size()) == name && item[name.size()] == '=') {
            return item.substr(name.size() + 1);
        }
        at = end;
    }
    return std::nullopt;
}

// Walks the source once. m_Style is the index of the style in force; opening a tag appends a new
// style and saves the old index in m_Open, and closing it restores that index. Styles are never
// removed, so indices already stored in chars stay valid.
class Parser {
public:
    Parser(std::span<const char32_t> source, const TextStyle& base, float fontSize, RichText& out)
        : m_Source(source), m_FontSize(fontSize), m_Out(out) {
        m_Out.chars.clear();
        m_Out.styles.clear();
        // The base style must be entry 0 before parsing starts, since m_Style begins at 0.
        m_Out.styles.push_back(base);
        m_Base = base;
    }

    void Run(bool markup) {
        for (std::size_t i = 0; i < m_Source.size();) {
            if (markup && m_Source[i] == U'<') {
                // A result of 0 emits just the '<' and goes on with the next character, so in
                // "<<b>" the second bracket still opens a tag.
                const std::size_t length = TryTag(i);
                if (length > 0) {
                    i += length;
                    continue;
                }
            }
            Emit(m_Source[i], static_cast<int>(i));
            ++i;
        }
    }

private:
    struct Open {
        TagKind kind;
        std::uint16_t previousStyle;
    };

    void Emit(char32_t c, int sourceIndex, float imageSize = 0.0f, float imageWidth = 0.0f) {
        m_Out.chars.push_back({c, sourceIndex, m_Style, imageSize, imageWidth});
    }

    // Length of the tag starting at i (with both brackets) when it is well formed and applied; 0 when
    // it is text.
    std::size_t TryTag(std::size_t i) {
        std::size_t length = 0;  // of the content between the brackets, lower-cased into m_Tag
        std::size_t j = i + 1;
        for (; j < m_Source.size() && length < MaxTagLength; ++j, ++length) {
            const char32_t c = m_Source[j];
            if (c == U'>') break;
            // A second '<' or a line feed ends the attempt, so a tag can't span lines.
            if (c == U'<' || c == U'\n') return 0;
            // One byte per code point keeps length in step with j. The '?' put in for non-ASCII
            // characters matches no tag, colour or attribute name.
            m_Tag[length] = c < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?';
        }
        if (j >= m_Source.size() || m_Source[j] != U'>') return 0;
        // For "<b>" at i = 0, j stops at 2 and the result is 3, brackets included.
        return Apply(std::string_view(m_Tag.data(), length), static_cast<int>(i)) ? j - i + 1 : 0;
    }

    bool Apply(std::string_view tag, int sourceIndex) {
        // Closing tags and quads are handled ahead of the limits below, so both still work when
        // the stack is full.
        if (tag.starts_with("/")) return Close(tag.substr(1));
        if (tag.starts_with("quad ") || tag.starts_with("quad/")) return Quad(tag.substr(4), sourceIndex);
        // Style indices are 16 bits wide, so the list must stop growing before an index no longer
        // fits.
        if (m_OpenCount >= MaxNesting || m_Out.styles.size() >= UINT16_MAX) return false;

        // Starts from a copy of the style in force, so nested tags add up: <b><i> gives bold
        // italic.
        TextStyle style = m_Out.styles[m_Style];
        TagKind kind;
        if (tag == "b") {
            kind = TagKind::Bold, style.bold = true;
        } else if (tag == "i") {
            kind = TagKind::Italic, style.italic = true;
        } else if (tag.starts_with("color=")) {
            const auto rgba = ParseColor(tag.substr(6));
            if (!rgba) return false;
            kind = TagKind::Color;
            // Alpha is scaled by the base alpha, not the enclosing tag's, so nested colours don't
            // fade twice. The +127 rounds to nearest: 128 with a base of 128 gives 16511 / 255 =
            // 64.
            style.color = {static_cast<std::uint8_t>(*rgba >> 24), static_cast<std::uint8_t>(*rgba >> 16),
                           static_cast<std::uint8_t>(*rgba >> 8),
                           static_cast<std::uint8_t>(((*rgba & 0xFF) * m_Base.color.a + 127) / 255)};
        } else if (tag.starts_with("size=")) {
            // A percentage refers to the text's font size, not to an enclosing size tag.
            const auto size = ParseSize(tag.substr(5), m_FontSize);
            if (!size) return false;
            kind = TagKind::Size, style.size = *size;
        } else {
            return false;
        }
        // The old index is saved before m_Style moves, and the new index is read before push_back
        // makes it valid.
        m_Open[m_OpenCount++] = {kind, m_Style};
        m_Style = static_cast<std::uint16_t>(m_Out.styles.size());
        m_Out.styles.push_back(style);
        return true;
    }

    bool Close(std::string_view name) {
        static constexpr std::pair<std::string_view, TagKind> Names[] = {
            {"color", TagKind::Color}, {"b", TagKind::Bold}, {"i", TagKind::Italic}, {"size", TagKind::Size}};
        for (const auto& [text, kind] : Names) {
            if (name != text) continue;
            // Only the innermost tag can close: in "<b><i>x</b>" the "</b>" stays visible and both
            // styles remain in force.
            if (m_OpenCount == 0 || m_Open[m_OpenCount - 1].kind != kind) return false;
            m_Style = m_Open[--m_OpenCount].previousStyle;
            return true;
        }
        return false;
    }

    bool Quad(std::string_view attributes, int sourceIndex) {
        // The text here is what follows "quad", so it starts with a space or the closing slash.
        // Without a final slash the tag is shown as written.
        if (!attributes.ends_with("/")) return false;
        attributes.remove_suffix(1);
        const auto sizeText = Attribute(attributes, "size");
        const auto size = sizeText ? ParseSize(*sizeText, m_FontSize) : std::nullopt;
        // size is required; width may be missing and then gives a square, but a width that doesn't
        // parse rejects the whole tag.
        if (!size) return false;
        float width = 1.0f;
        if (const auto widthText = Attribute(attributes, "width")) {
            // Measured against 1, so "50%" and "0.5" mean the same.
            const auto parsed = ParseSize(*widthText, 1.0f);
            if (!parsed) return false;
            width = *parsed;
        }
        Emit(ObjectReplacement, sourceIndex, *size, width);
        return true;
    }

    std::span<const char32_t> m_Source;
    float m_FontSize;
    RichText& m_Out;
    TextStyle m_Base;
    std::uint16_t m_Style = 0;
    std::array<Open, MaxNesting> m_Open{};  // open tags, innermost last: no allocation per parse
    std::size_t m_OpenCount = 0;
    // Apply and the methods below it work on views into this buffer, which the next TryTag
    // overwrites, so no view may be kept.
    std::array<char, MaxTagLength> m_Tag{};
};

}  // namespace

void ParseRichText(std::span<const char32_t> source, bool markup, const TextStyle& base, float fontSize,
                   RichText& out) {
    Parser parser(source, base, fontSize, out);
    parser.Run(markup);
}

}  // namespace engine
