// Custom numeric patterns: '0' and '#' digit places, '.', ',' (groups of three, or divides by 1000
// before the point), '%' and per mille, quoted and escaped literals, and up to three ';' sections
// (positive and zero; negative; zero). Rounding is half away from zero at the last place shown.
#include <algorithm>
#include <array>

#include "runtime/appfw/text/internal/NumberValue.h"

namespace appfw::text_internal {
namespace {

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Calls visit(index, c) for every pattern character that is not quoted or escaped, and
// literal(index, length) for each quoted or escaped run. Lenient, so that a pattern typed into a
// text table still shows: an unclosed quote runs to the end and a trailing backslash is dropped.
template <class Visit, class Literal>
void Scan(std::string_view pattern, Visit&& visit, Literal&& literal) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            literal(i + 1, end - i - 1);
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) literal(i + 1, 1);
            ++i;
        } else {
            visit(i, c);
        }
    }
}

// The sections of a pattern; an empty section means "use the first".
struct Sections {
    std::array<std::string_view, 3> text;
    int count = 0;
};

Sections Split(std::string_view pattern) {
    Sections sections;
    std::size_t start = 0;
    Scan(
        pattern,
        [&](std::size_t i, char c) {
            if (c == ';' && sections.count < 2) {
                sections.text[static_cast<std::size_t>(sections.count++)] = pattern.substr(start, i - start);
                start = i + 1;
            }
        },
        [](std::size_t, std::size_t) {});
    sections.text[static_cast<std::size_t>(sections.count++)] = pattern.substr(start);
    return sections;
}

// What one section asks for.
struct Layout {
    int intPlaces = 0;   // '0' and '#' before the point
    int minInt = 0;      // integer digits always shown (from the first '0' to the point)
    int decPlaces = 0;   // '0' and '#' after the point
    int minDec = 0;      // decimals always shown (up to the last '0')
    int shift = 0;       // power of ten applied first: +2 per '%', +3 per mille, -3 per scaling ','
    bool grouping = false;
    bool scientific = false;
};

Layout Analyse(std::string_view section) {
    Layout layout;
    int firstZero = -1;
    bool point = false;
    int commaAt = -1;  // integer places before the last run of commas
    int commaRun = 0;
    Scan(
        section,
        [&](std::size_t i, char c) {
            switch (c) {
                case '0':
                case '#':
                    if (point) {
                        ++layout.decPlaces;
                        if (c == '0') layout.minDec = layout.decPlaces;
                    } else {
                        if (c == '0' && firstZero < 0) firstZero = layout.intPlaces;
                        ++layout.intPlaces;
                    }
                    break;
                case '.':
                    point = true;
                    break;
                case ',':
                    if (layout.intPlaces > 0 && !point) {
                        if (commaAt == layout.intPlaces) {
                            ++commaRun;
                        } else {
                            if (commaAt >= 0) layout.grouping = true;
                            commaAt = layout.intPlaces;
                            commaRun = 1;
                        }
                    }
                    break;
                case '%':
                    layout.shift += 2;
                    break;
                case 'E':
                case 'e': {
                    std::size_t next = i + 1;
                    if (next < section.size() && (section[next] == '+' || section[next] == '-')) ++next;
                    if (next < section.size() && section[next] == '0') layout.scientific = true;
                    break;
                }
                default:
                    if (section.substr(i, kPerMille.size()) == kPerMille) layout.shift += 3;
                    break;
            }
        },
        [](std::size_t, std::size_t) {});
    if (commaAt >= 0) {
        if (commaAt == layout.intPlaces) {
            layout.shift -= 3 * commaRun;
        } else {
            layout.grouping = true;
        }
    }
    layout.minInt = firstZero >= 0 ? layout.intPlaces - firstZero : 0;
    return layout;
}

// Writes d (already shifted and rounded) through the section's characters.
void Emit(std::string& out, std::string_view section, const Layout& layout, const DecimalDigits& d) {
    const int intDigits = d.IsZero() ? 0 : std::max(d.scale, 0);
    const int width = std::max(intDigits, layout.minInt);
    const int fracDigits = d.IsZero() ? 0 : std::max(0, d.count - d.scale);
    const int fracShown = std::max(layout.minDec, fracDigits);

    auto appendIntegerDigit = [&](int power) {
        out += d.DigitAt(d.scale - 1 - power);
        if (layout.grouping && power > 0 && power % 3 == 0) out += ',';
    };
    bool leadingDone = false;
    // Digits beyond the integer places go where the first place (or the point) stands.
    auto appendLeading = [&] {
        if (leadingDone) return;
        leadingDone = true;
        for (int power = width - 1; power >= layout.intPlaces; --power) appendIntegerDigit(power);
    };

    bool point = false;
    int intIndex = 0;
    int decIndex = 0;
    Scan(
        section,
        [&](std::size_t, char c) {
            switch (c) {
                case '0':
                case '#':
                    if (!point) {
                        appendLeading();
                        const int power = layout.intPlaces - 1 - intIndex++;
                        if (power < width) appendIntegerDigit(power);
                    } else {
                        if (decIndex < fracShown) out += d.DigitAt(d.scale + decIndex);
                        ++decIndex;
                    }
                    break;
                case '.':
                    if (!point) {
                        appendLeading();
                        point = true;
                        if (fracShown > 0) out += '.';
                    }
                    break;
                case ',':
                    break;
                default:
                    out += c;
                    break;
            }
        },
        [&](std::size_t start, std::size_t length) { out.append(section.substr(start, length)); });
}

}  // namespace

bool AppendCustom(std::string& out, const NumberValue& value, std::string_view pattern) {
    const Sections sections = Split(pattern);
    auto pick = [&](int wanted) { return wanted < sections.count && !sections.text[wanted].empty() ? wanted : 0; };
    const DecimalDigits original = value.Digits();
    int section = original.IsZero() ? pick(2) : (original.negative ? pick(1) : 0);
    for (;;) {
        const std::string_view text = sections.text[static_cast<std::size_t>(section)];
        const Layout layout = Analyse(text);
        if (layout.scientific) return false;
        DecimalDigits d = original;
        d.Shift(layout.shift);
        d.RoundAt(d.scale + layout.decPlaces);
        // A value that rounds to zero is shown by the zero section.
        if (d.IsZero() && pick(2) != section) {
            section = pick(2);
            continue;
        }
        // The minus sign leads the whole text, and only the first section adds one.
        if (d.negative && section == 0) out += '-';
        Emit(out, text, layout, d);
        return true;
    }
}

}  // namespace appfw::text_internal
