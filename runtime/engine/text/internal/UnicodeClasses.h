// The few Unicode properties the text layout needs, from compact range tables: which script runs need
// shaping (and which read right to left), bidirectional classes, and line-break behaviour.
#pragma once

#include <cstdint>

namespace engine {

// Scripts whose glyphs depend on their neighbours (joining, reordering, stacking marks) and so are
// shaped with HarfBuzz; every other character is laid out by its own advance plus kerning.
enum class ComplexScript : std::uint8_t {
    None,
    Hebrew,
    Arabic,  // with Syriac, Thaana, N'Ko and the Arabic presentation forms
    Devanagari,
    Bengali,
    Gurmukhi,
    Gujarati,
    Oriya,
    Tamil,
    Telugu,
    Kannada,
    Malayalam,
    Sinhala,
    Thai,
    Lao,
    Tibetan,
    Myanmar,
    Khmer,
};

ComplexScript ComplexScriptOf(char32_t c);
bool IsRightToLeft(ComplexScript script);

// Simplified bidirectional classes: enough for Arabic or Hebrew sentences with Latin words and numbers.
enum class BidiClass : std::uint8_t {
    Left,
    Right,
    EuropeanNumber,
    ArabicNumber,
    Neutral,         // spaces, punctuation, symbols
    SameAsPrevious,  // combining marks and joiners take the class of what they follow
};

BidiClass BidiClassOf(char32_t c);

enum class BreakClass : std::uint8_t {
    Letter,          // part of a word: lines break at spaces and hyphens around it
    Space,           // a break may follow; hangs at the end of a line
    BreakAround,     // CJK, Hangul, Thai and similar: a line may break before and after each one
    NoBreakBefore,   // closing punctuation, small kana, Thai following vowels
    NoBreakAfter,    // opening punctuation, Thai leading vowels
    Hyphen,          // a break may follow
    Glue,            // no-break space, word joiner: no break on either side
    Mark,            // combining mark: never starts a line
};

BreakClass BreakClassOf(char32_t c);

// Control characters and zero-width format characters (joiners, direction marks, variation
// selectors, byte order mark): they draw nothing and never show a placeholder.
bool IsIgnorable(char32_t c);

// Characters that belong to no script of their own (spaces, punctuation, digits, symbols, combining
// marks): they keep the font and the script of the text around them when that font has them.
bool IsScriptNeutral(char32_t c);

}  // namespace engine
