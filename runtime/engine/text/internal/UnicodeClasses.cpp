// Range tables behind the Unicode properties of the text layout. They cover the scripts the game's
// languages use; anything unlisted is treated as an ordinary left-to-right letter.
#include "runtime/engine/text/internal/UnicodeClasses.h"

#include <algorithm>
#include <span>

namespace engine {
namespace {

// Both ends are inclusive, so a single code point has first equal to last.
template <class Value>
struct Range {
    char32_t first;
    char32_t last;
    Value value;
};

// Tables are sorted by first code point and do not overlap.
template <class Value>
const Range<Value>* FindRange(std::span<const Range<Value>> table, char32_t c) {
    // Finds the first range that starts after c, so the one before it is the only range that can
    // hold c. For 0x10A0 that is 0x1000 to 0x109F, which ends too early, and the result is null.
    const auto it = std::upper_bound(table.begin(), table.end(), c,
                                     [](char32_t v, const Range<Value>& r) { return v < r.first; });
    // c lies below the first range, so there is no earlier entry to step back to.
    if (it == table.begin()) return nullptr;
    const Range<Value>& range = *(it - 1);
    return c <= range.last ? &range : nullptr;
}

// Some scripts have more than one entry because their presentation forms or extensions lie in
// separate blocks. The last range stops at 0xFEFE because 0xFEFF is an ignorable character, not an
// Arabic letter.
constexpr Range<ComplexScript> ComplexScripts[] = {
    {0x0590, 0x05FF, ComplexScript::Hebrew},     {0x0600, 0x08FF, ComplexScript::Arabic},
    {0x0900, 0x097F, ComplexScript::Devanagari}, {0x0980, 0x09FF, ComplexScript::Bengali},
    {0x0A00, 0x0A7F, ComplexScript::Gurmukhi},   {0x0A80, 0x0AFF, ComplexScript::Gujarati},
    {0x0B00, 0x0B7F, ComplexScript::Oriya},      {0x0B80, 0x0BFF, ComplexScript::Tamil},
    {0x0C00, 0x0C7F, ComplexScript::Telugu},     {0x0C80, 0x0CFF, ComplexScript::Kannada},
    {0x0D00, 0x0D7F, ComplexScript::Malayalam},  {0x0D80, 0x0DFF, ComplexScript::Sinhala},
    {0x0E00, 0x0E7F, ComplexScript::Thai},       {0x0E80, 0x0EFF, ComplexScript::Lao},
    {0x0F00, 0x0FFF, ComplexScript::Tibetan},    {0x1000, 0x109F, ComplexScript::Myanmar},
    {0x1780, 0x17FF, ComplexScript::Khmer},      {0xA8E0, 0xA8FF, ComplexScript::Devanagari},
    {0xFB1D, 0xFB4F, ComplexScript::Hebrew},     {0xFB50, 0xFDFF, ComplexScript::Arabic},
    {0xFE70, 0xFEFE, ComplexScript::Arabic},
};

// Combining marks of the scripts above and the generic diacritic blocks.
constexpr Range<bool> Marks[] = {
    {0x0300, 0x036F, true}, {0x0483, 0x0489, true}, {0x0591, 0x05BD, true}, {0x05BF, 0x05BF, true},
    {0x05C1, 0x05C2, true}, {0x05C4, 0x05C5, true}, {0x05C7, 0x05C7, true}, {0x0610, 0x061A, true},
    {0x064B, 0x065F, true}, {0x0670, 0x0670, true}, {0x06D6, 0x06DC, true}, {0x06DF, 0x06E4, true},
    {0x06E7, 0x06E8, true}, {0x06EA, 0x06ED, true}, {0x0900, 0x0903, true}, {0x093A, 0x093C, true},
    {0x093E, 0x094F, true}, {0x0951, 0x0957, true}, {0x0962, 0x0963, true}, {0x0981, 0x0983, true},
    {0x09BC, 0x09BC, true}, {0x09BE, 0x09CD, true}, {0x09D7, 0x09D7, true}, {0x09E2, 0x09E3, true},
    {0x0E31, 0x0E31, true}, {0x0E34, 0x0E3A, true}, {0x0E47, 0x0E4E, true}, {0x0EB1, 0x0EB1, true},
    {0x0EB4, 0x0EBC, true}, {0x0EC8, 0x0ECD, true}, {0x1AB0, 0x1AFF, true}, {0x1DC0, 0x1DFF, true},
    {0x20D0, 0x20FF, true}, {0x302A, 0x302F, true}, {0x3099, 0x309A, true}, {0xFE20, 0xFE2F, true},
};

// Being in the table is the answer; the stored value isn't read.
bool IsMark(char32_t c) { return FindRange<bool>(Marks, c) != nullptr; }

// Lines may break around each of these (UAX #14 classes ID, H2, H3, SA reduced to "anywhere").
constexpr Range<bool> BreakAroundRanges[] = {
    {0x0E00, 0x0EFF, true}, {0x1000, 0x109F, true}, {0x1780, 0x17FF, true}, {0x2E80, 0x2FFF, true},
    {0x3003, 0x3004, true}, {0x3006, 0x3007, true}, {0x3012, 0x3013, true}, {0x3020, 0x303F, true},
    {0x3040, 0x30FF, true}, {0x3100, 0x31FF, true}, {0x3200, 0x4DBF, true}, {0x4E00, 0x9FFF, true},
    {0xA000, 0xA4CF, true}, {0xAC00, 0xD7AF, true}, {0xF900, 0xFAFF, true}, {0xFE30, 0xFE4F, true},
    {0xFF00, 0xFFEF, true}, {0x1F000, 0x1FAFF, true}, {0x20000, 0x3FFFF, true},
};

// Sorted lists of single code points.
constexpr char32_t NoBreakBeforeList[] = {
    U'!', U'%', U')', U',', U'.', U':', U';', U'?', U']', U'}', 0x00BB, 0x0E2F, 0x0E30, 0x0E32,
    0x0E33, 0x0E45, 0x0E46, 0x2019, 0x201D, 0x2026, 0x203A, 0x203C, 0x3001, 0x3002, 0x3005, 0x3009,
    0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0x301E, 0x301F, 0x3041, 0x3043,
    0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x309D, 0x309E,
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6,
    0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D,
    0xFF5D, 0xFF61, 0xFF63, 0xFF64,
};
// Besides opening brackets and quotes, this holds the Thai vowels 0x0E40 to 0x0E44, which are
// written before their consonant and must stay on its line.
constexpr char32_t NoBreakAfterList[] = {
    U'(', U'[', U'{', 0x00AB, 0x0E40, 0x0E41, 0x0E42, 0x0E43, 0x0E44, 0x2018, 0x201C, 0x2039, 0x3008,
    0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301A, 0x301D, 0xFF08, 0xFF3B, 0xFF5B,
    0xFF62,
};

// Binary search needs ascending order: an entry added out of place may not be found, with no error
// to show it.
template <std::size_t N>
bool Contains(const char32_t (&list)[N], char32_t c) {
    return std::binary_search(std::begin(list), std::end(list), c);
}

// Goes by whole blocks, so it is also true for the digits, marks and punctuation inside them.
// BidiClassOf has to pick out digits and marks before calling it.
bool IsRightToLeftLetter(char32_t c) {
    const auto* range = FindRange<ComplexScript>(ComplexScripts, c);
    return range && IsRightToLeft(range->value);
}

}  // namespace

// None sends a character down the per-character path of TextShaper, so a script missing from the
// table gets no HarfBuzz shaping.
ComplexScript ComplexScriptOf(char32_t c) {
    const auto* range = FindRange<ComplexScript>(ComplexScripts, c);
    return range ? range->value : ComplexScript::None;
}

bool IsRightToLeft(ComplexScript script) {
    return script == ComplexScript::Hebrew || script == ComplexScript::Arabic;
}

// Covers control characters, the soft hyphen, zero-width and direction characters and variation
// selectors. Tab is left out because it has a width. ShapeSimple makes no glyph for these, and
// font choice passes over them.
bool IsIgnorable(char32_t c) {
    return (c < 0x20 && c != U'\t') || c == 0x7F || c == 0x00AD || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// The tests run from special to general, and the first match wins. Whatever matches nothing is a
// left-to-right letter.
BidiClass BidiClassOf(char32_t c) {
    if (c >= U'0' && c <= U'9') return BidiClass::EuropeanNumber;
    // Must come before the right-to-left test: these digits lie in the Arabic block and would
    // otherwise count as letters.
    if ((c >= 0x0660 && c <= 0x0669) || c == 0x066B || c == 0x066C) return BidiClass::ArabicNumber;
    // The Bidi algorithm classes these extended Arabic digits as European numbers, unlike 0x0660
    // to 0x0669.
    if (c >= 0x06F0 && c <= 0x06F9) return BidiClass::EuropeanNumber;
    // Also ahead of the block test, so a Hebrew vowel point follows its base letter instead of
    // counting as a letter itself.
    if (IsMark(c) || IsIgnorable(c)) return BidiClass::SameAsPrevious;
    if (IsRightToLeftLetter(c)) {
        // Arabic punctuation (comma, semicolon, question mark) stays neutral so it follows its sentence.
        if (c == 0x060C || c == 0x061B || c == 0x061F || c == 0x06D4) return BidiClass::Neutral;
        return BidiClass::Right;
    }
    if (c < 0x80) {
        // ASCII digits have already returned, so what is left besides letters is punctuation,
        // space and symbols.
        const bool letter = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        return letter ? BidiClass::Left : BidiClass::Neutral;
    }
    // Latin-1 signs, general punctuation and symbols, CJK punctuation and full-width forms. The
    // ranges skip 0x3005 to 0x3007, which act as ideographs and stay left-to-right.
    if ((c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7 || (c >= 0x2000 && c <= 0x2BFF) ||
        (c >= 0x3000 && c <= 0x3004) || (c >= 0x3008 && c <= 0x3020) || (c >= 0xFE30 && c <= 0xFE6F) ||
        (c >= 0xFF01 && c <= 0xFF20)) {
        return BidiClass::Neutral;
    }
    return BidiClass::Left;
}

// The classes overlap, so the order of tests decides, from the most specific down to Letter.
BreakClass BreakClassOf(char32_t c) {
    // The ranges step around 0x2007, the figure space, which doesn't allow a break and is glue
    // below.
    if (c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
        (c >= 0x2008 && c <= 0x200A) || c == 0x205F || c == 0x3000) {
        return BreakClass::Space;
    }
    // Must precede the next test: 0x2060 and 0xFEFF are also ignorable and would come out as Mark,
    // which forbids a break before them but not after.
    if (c == 0x00A0 || c == 0x2007 || c == 0x202F || c == 0x2060 || c == 0xFEFF) return BreakClass::Glue;
    if (IsMark(c) || IsIgnorable(c)) return BreakClass::Mark;
    if (c == U'-' || c == 0x2010 || c == 0x2013) return BreakClass::Hyphen;
    // Both lists come before the ranges because they overlap: the small kana 0x3041 lies in 0x3040
    // to 0x30FF, where a break would be allowed, but it must not start a line.
    if (Contains(NoBreakBeforeList, c)) return BreakClass::NoBreakBefore;
    if (Contains(NoBreakAfterList, c)) return BreakClass::NoBreakAfter;
    if (FindRange<bool>(BreakAroundRanges, c)) return BreakClass::BreakAround;
    return BreakClass::Letter;
}

bool IsScriptNeutral(char32_t c) {
    if (IsMark(c) || IsIgnorable(c)) return true;
    const BidiClass bidi = BidiClassOf(c);
    // ASCII digits count as neutral and join the script before them. ArabicNumber is left out, so
    // 0x0660 to 0x0669 select Arabic by themselves, even at the start of a paragraph.
    return bidi == BidiClass::Neutral || bidi == BidiClass::EuropeanNumber;
}

}  // namespace engine
