// The dictionary's quick pass: a JSON checker over the raw text that copies nothing and keeps only
// where the top array's elements are and what their "Language" members say.
#include "framework/core/DictionaryScan.h"

#include <cstddef>

namespace qk {
namespace {

// Deeper nesting than a dictionary ever has goes to the parser, which has no recursion to overflow.
constexpr int MaxDepth = 64;
// Longer numbers might not fit the parser's integers; it decides what they are.
constexpr std::size_t MaxNumberLength = 18;

// One forward pass with a single cursor, m_At. Each reading method starts with the cursor on its
// token's first character and leaves it just past the token on success. After a failure the
// cursor's place means nothing: false travels up to Top, which returns none, and ReadDictionary
// then parses the whole text.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_Text(text) {}

    std::optional<std::vector<DictionaryElement>> Top() {
        SkipSpace();
        if (Peek() != '[') return std::nullopt;
        ++m_At;
        std::vector<DictionaryElement> elements;
        SkipSpace();
        if (Peek() == ']') {
            ++m_At;
        } else {
            for (;;) {
                SkipSpace();
                DictionaryElement& element = elements.emplace_back();
                const std::size_t start = m_At;
                // Elements are at depth 1. An element that is not an object keeps an empty
                // PlainLanguage, so ReadElements hands it to the parser.
                if (!(Peek() == '{' ? Object(1, &element) : Value(1))) return std::nullopt;
                // The spaces around an element are left out: "[ {"a":1} , 2 ]" gives the texts
                // {"a":1} and 2.
                element.Text = m_Text.substr(start, m_At - start);
                SkipSpace();
                const char next = Peek();
                // At the end of the text this moves the cursor one past the size. That is harmless
                // because Peek gave '\0', which fails both tests below before the cursor is used
                // again.
                ++m_At;
                if (next == ']') break;
                if (next != ',') return std::nullopt;
            }
        }
        SkipSpace();
        // Anything but spaces after the closing bracket makes the whole scan fail.
        if (m_At != m_Text.size()) return std::nullopt;
        return elements;
    }

private:
    // '\0' stands for the end of the text. A real zero byte looks the same, but no token accepts
    // it, so both end in failure.
    char Peek() const { return m_At < m_Text.size() ? m_Text[m_At] : '\0'; }
    unsigned char Byte(std::size_t at) const {
        return at < m_Text.size() ? static_cast<unsigned char>(m_Text[at]) : 0;
    }

    void SkipSpace() {
        while (m_At < m_Text.size()) {
            const char c = m_Text[m_At];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++m_At;
        }
    }

    bool Value(int depth) {
        if (depth > MaxDepth) return false;
        switch (Peek()) {
            // Passing null keeps a "Language" member inside a nested object from being taken for
            // the element's own.
            case '{': return Object(depth, nullptr);
            case '[': return Array(depth);
            case '"': {
                std::string_view text;
                bool escaped = false;
                return String(text, escaped);
            }
            case 't': return Word("true");
            case 'f': return Word("false");
            case 'n': return Word("null");
            default: return Number();
        }
    }

    // `element`: the top array's object being read, whose language is noted; null deeper down.
    bool Object(int depth, DictionaryElement* element) {
        if (depth > MaxDepth) return false;
        ++m_At;
        SkipSpace();
        if (Peek() == '}') {
            ++m_At;
            if (element) element->IsObject = true;
            return true;
        }
        // Repeats are counted because the last value wins in the reader: with "Language" given as
        // "A" and then "B" the count is 2, PlainLanguage stays empty and the parser settles it.
        int languages = 0;
        bool plain = true;
        std::optional<std::string_view> language;
        for (;;) {
            SkipSpace();
            std::string_view key;
            bool keyEscaped = false;
            if (Peek() != '"' || !String(key, keyEscaped)) return false;
            SkipSpace();
            if (Peek() != ':') return false;
            ++m_At;
            SkipSpace();
            const bool isLanguage = element && !keyEscaped && key == "Language";
            if (element && keyEscaped) plain = false;
            if (isLanguage) ++languages;
            if (isLanguage && Peek() == '"') {
                std::string_view text;
                bool escaped = false;
                if (!String(text, escaped)) return false;
                if (escaped) plain = false;
                language = text;
            } else {
                if (isLanguage) plain = false;
                if (!Value(depth + 1)) return false;
            }
            SkipSpace();
            const char next = Peek();
            ++m_At;
            if (next == '}') break;
            // After a comma the loop needs another quoted key, so {"a":1,} fails.
            if (next != ',') return false;
        }
        if (element) {
            element->IsObject = true;
            if (plain && languages == 1) element->PlainLanguage = language;
        }
        return true;
    }

    bool Array(int depth) {
        ++m_At;
        SkipSpace();
        if (Peek() == ']') {
            ++m_At;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (!Value(depth + 1)) return false;
            SkipSpace();
            const char next = Peek();
            ++m_At;
            if (next == ']') return true;
            if (next != ',') return false;
        }
    }

    // `text`: what is between the quotes, as written.
    bool String(std::string_view& text, bool& escaped) {
        const std::size_t start = ++m_At;
        for (;;) {
            const unsigned char c = Byte(m_At);
            // The end test must come with the control-character test: both an unterminated string
            // and a raw line break inside quotes stop here.
            if (m_At >= m_Text.size() || c < 0x20) return false;
            if (c == '"') break;
            if (c == '\\') {
                escaped = true;
                if (!Escape()) return false;
            } else if (c < 0x80) {
                ++m_At;
            } else if (!Utf8Sequence(c)) {
                return false;
            }
        }
        // The view points into the scanned text and excludes both quotes; escapes stay undecoded.
        text = m_Text.substr(start, m_At - start);
        ++m_At;
        return true;
    }

    bool Escape() {
        // Byte gives 0 past the end, so a backslash as the last character falls to the default
        // case.
        const char kind = Byte(m_At + 1);
        switch (kind) {
            case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
                m_At += 2;
                return true;
            case 'u': break;
            default: return false;
        }
        unsigned code = 0;
        for (std::size_t k = 2; k < 6; ++k) {
            const unsigned char h = Byte(m_At + k);
            unsigned digit = 0;
            if (h >= '0' && h <= '9') {
                digit = h - '0';
            } else if (h >= 'a' && h <= 'f') {
                digit = h - 'a' + 10;
            } else if (h >= 'A' && h <= 'F') {
                digit = h - 'A' + 10;
            } else {
                return false;
            }
            code = code * 16 + digit;
        }
        // Surrogate pairs have rules of their own; the parser checks them.
        if (code >= 0xD800 && code <= 0xDFFF) return false;
        m_At += 6;
        return true;
    }

    // A well-formed UTF-8 sequence of two to four bytes starting with `lead` (no overlong forms, no
    // surrogates, nothing past U+10FFFF).
    bool Utf8Sequence(unsigned char lead) {
        int continuation = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
        } else if (lead == 0xE0) {
            continuation = 2;
            low = 0xA0;
        } else if (lead == 0xED) {
            continuation = 2;
            high = 0x9F;
        } else if (lead >= 0xE1 && lead <= 0xEF) {
            continuation = 2;
        } else if (lead == 0xF0) {
            continuation = 3;
            low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            continuation = 3;
        } else if (lead == 0xF4) {
            continuation = 3;
            high = 0x8F;
        } else {
            return false;
        }
        // Just the second byte has a narrowed range; later ones take 80 to BF. E2 82 AC passes
        // with two continuation bytes and moves the cursor by 3, while E0 80 80 fails because 80
        // is below A0.
        for (int k = 1; k <= continuation; ++k) {
            const unsigned char c = Byte(m_At + k);
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return false;
        }
        m_At += continuation + 1;
        return true;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)? ; exponents go to the parser.
    bool Number() {
        const std::size_t start = m_At;
        if (Peek() == '-') ++m_At;
        const auto digits = [this] {
            const std::size_t from = m_At;
            while (Peek() >= '0' && Peek() <= '9') ++m_At;
            return m_At - from;
        };
        // A leading zero ends the integer part, so in 01 the 1 is left for the caller, which finds
        // neither a comma nor a closing bracket and fails.
        if (Peek() == '0') {
            ++m_At;
        } else if (digits() == 0) {
            return false;
        }
        if (Peek() == '.') {
            ++m_At;
            if (digits() == 0) return false;
        }
        if (Peek() == 'e' || Peek() == 'E') return false;
        // The sign and the decimal point count towards the length. An integer of 18 digits is
        // below 10^18 and so fits in 64 bits.
        return m_At - start <= MaxNumberLength;
    }

    bool Word(std::string_view word) {
        // Near the end substr returns a shorter piece, which can't match. Extra letters, as in
        // truex, are left for the caller to reject.
        if (m_Text.substr(m_At, word.size()) != word) return false;
        m_At += word.size();
        return true;
    }

    std::string_view m_Text;
    std::size_t m_At = 0;
};

}  // namespace

// The elements hold views into the text, not into the Scanner, so they outlive it but must not
// outlive the caller's buffer.
std::optional<std::vector<DictionaryElement>> ScanDictionary(std::string_view text) { return Scanner(text).Top(); }

}  // namespace qk
