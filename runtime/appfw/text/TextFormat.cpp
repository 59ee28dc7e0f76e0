// The composite format parser: literal runs, escaped braces and format items, with the alignment
// padding counted in characters (UTF-8 code points).
#include "runtime/appfw/text/TextFormat.h"

#include "runtime/engine/core/Log.h"

namespace appfw {
namespace {

// Widths and indexes above this are typing mistakes, not layouts.
constexpr int kMaxNumber = 1000000;

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9
    // count as one character.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Walks the format once, with m_pos at the next unread byte, and writes straight into the output.
// After an error the output holds a partial result, which AppendFormat has to remove.
class Parser {
public:
    Parser(std::string& out, std::string_view format, std::span<const FormatArg> args)
        : m_out(out), m_format(format), m_args(args) {}

    // Null on success, otherwise what is wrong.
    const char* Run() {
        while (m_pos < m_format.size()) {
            const char c = m_format[m_pos];
            if (c == '{' || c == '}') {
                // Doubled braces are tested before items, so "{{0}}" comes out as the literal text
                // {0} and uses no argument.
                if (Peek(1) == c) {
                    m_out += c;
                    m_pos += 2;
                } else if (c == '}') {
                    return "a '}' without its '{' (write \"}}\" for a brace)";
                } else if (const char* error = Item()) {
                    return error;
                }
            } else {
                const std::size_t next = m_format.find_first_of("{}", m_pos);
                const std::size_t end = next == std::string_view::npos ? m_format.size() : next;
                m_out.append(m_format.substr(m_pos, end - m_pos));
                m_pos = end;
            }
        }
        return nullptr;
    }

private:
    char Peek(std::size_t ahead = 0) const {
        // The '\0' past the end matches no character the callers look for, so their loops stop
        // there without a bounds check of their own.
        return m_pos + ahead < m_format.size() ? m_format[m_pos + ahead] : '\0';
    }
    void SkipBlanks() {
        while (Peek() == ' ') ++m_pos;
    }
    bool Number(int& value) {
        if (Peek() < '0' || Peek() > '9') return false;
        value = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            value = value * 10 + (Peek() - '0');
            // Testing after each digit keeps the value far below int overflow however long the
            // digit run is. The largest number accepted is 999999.
            if (value >= kMaxNumber) return false;
            ++m_pos;
        }
        return true;
    }

    // {index[,alignment][:spec]} starting at the '{'.
    const char* Item() {
        ++m_pos;
        int index = 0;
        // Blanks are allowed after the index but not before it: "{0 ,5}" parses, "{ 0}" does not.
        if (!Number(index)) return "a format item without a valid index";
        SkipBlanks();
        int width = 0;
        bool left = false;
        if (Peek() == ',') {
            ++m_pos;
            SkipBlanks();
            if (Peek() == '-') {
                // The sign only selects the side; width itself stays non-negative, which the cast
                // to size_t below relies on.
                left = true;
                ++m_pos;
            }
            if (!Number(width)) return "a format item with a bad alignment";
            SkipBlanks();
        }
        std::string_view spec;
        if (Peek() == ':') {
            const std::size_t start = ++m_pos;
            // The spec runs to the next brace, so it cannot contain one, not even doubled. "{0:}"
            // gives an empty spec and thus the default text.
            const std::size_t end = m_format.find_first_of("{}", start);
            if (end == std::string_view::npos || m_format[end] == '{') return "a format item that is not closed";
            spec = m_format.substr(start, end - start);
            m_pos = end;
        }
        if (Peek() != '}') return "a format item that is not closed";
        ++m_pos;
        // Checked only once the item has parsed, so a syntax error is reported ahead of a bad
        // index.
        if (static_cast<std::size_t>(index) >= m_args.size()) return "an argument index out of range";

        // Marks where this item's text begins, so that the width counts neither earlier output nor
        // literals.
        const std::size_t start = m_out.size();
        if (!AppendFormatted(m_out, m_args[static_cast<std::size_t>(index)], spec)) {
            return "a format spec the argument cannot take";
        }
        const std::size_t shown = CountCharacters(std::string_view(m_out).substr(start));
        if (shown < static_cast<std::size_t>(width)) {
            // With the value 42, "{0,5}" shows 2 characters and gets 3 blanks in front; "{0,-5}"
            // gets them behind. Text wider than the field is never cut.
            const std::size_t padding = static_cast<std::size_t>(width) - shown;
            if (left) {
                m_out.append(padding, ' ');
            } else {
                m_out.insert(start, padding, ' ');
            }
        }
        return nullptr;
    }

    std::string& m_out;
    std::string_view m_format;
    std::span<const FormatArg> m_args;
    std::size_t m_pos = 0;
};

}  // namespace

bool AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const std::size_t start = out.size();
    if (const char* error = Parser(out, format, args).Run()) {
        // Drops the items already written before the raw format is appended; what the caller had
        // in out beforehand stays.
        out.resize(start);
        out.append(format);
        engine::Log::Error(std::string("Format: ") + error + " in \"" + std::string(format) + "\"");
        return false;
    }
    return true;
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string text;
    // The result can be ignored, because on failure the text already holds the unchanged format.
    AppendFormat(text, format, args);
    return text;
}

}  // namespace appfw
