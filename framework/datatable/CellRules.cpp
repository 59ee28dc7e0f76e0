// Cell conversions. Numbers go through std::from_chars, which never looks at the locale, after the
// cell's own grammar (signs, digit-group commas, white space) has been checked and normalised here.
#include "framework/datatable/CellRules.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qk {
namespace {

// The white space a number or boolean may have around it: space and the controls tab to carriage return.
constexpr bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsArraySeparator(char c) { return c == ',' || c == '|'; }

std::string_view TrimNumberSpace(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Checks the float grammar and writes the value as "[-]digits[.digits]" for from_chars.
bool NormaliseDecimal(std::string_view cell, std::string& normalised) {
    std::string_view text = TrimNumberSpace(cell);
    bool negative = false;
    // One sign is taken, in front or behind: "5-" is -5. A second sign, or a space between sign
    // and digits, then fails in the loop below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (!text.empty() && (text.back() == '+' || text.back() == '-')) {
        negative = text.back() == '-';
        text.remove_suffix(1);
    }
    normalised.clear();
    // Only a minus is written, because from_chars accepts no plus sign.
    if (negative) normalised.push_back('-');
    bool digits = false;
    bool point = false;
    // "1,234.5" becomes "1234.5" and ".5" becomes "0.5"; ",5" and "1.2,3" fail, as does an
    // exponent.
    for (const char c : text) {
        if (IsDigit(c)) {
            digits = true;
            normalised.push_back(c);
        } else if (c == ',' && digits && !point) {
            continue;  // a digit-group separator, only after a digit of the whole part
        } else if (c == '.' && !point) {
            point = true;
            if (!digits) normalised.push_back('0');
            normalised.push_back('.');
        } else {
            return false;
        }
    }
    // Refuses an empty cell, a lone sign and a lone point. From here on normalised holds at least
    // one digit.
    if (!digits) return false;
    if (normalised.back() == '.') normalised.pop_back();
    return true;
}

// T is the floating type to read into; a number too large for it fails, such as 1 followed by 39
// zeros for float.
template <class T>
bool ReadDecimal(std::string_view cell, T& value) {
    std::string normalised;
    if (!NormaliseDecimal(cell, normalised)) return false;
    const char* end = normalised.data() + normalised.size();
    const auto [stop, error] = std::from_chars(normalised.data(), end, value, std::chars_format::fixed);
    return error == std::errc() && stop == end;
}

template <class Piece>
void ForEachArrayPiece(std::string_view cell, Piece piece) {
    std::size_t start = 0;
    // Runs one step past the end so that the last piece is handed over too. An empty cell
    // therefore gives one empty piece, and "1||2" gives three with an empty middle one.
    for (std::size_t i = 0; i <= cell.size(); ++i) {
        if (i == cell.size() || IsArraySeparator(cell[i])) {
            piece(cell.substr(start, i - start));
            start = i + 1;
        }
    }
}

}  // namespace

std::string_view TrimCellQuotes(std::string_view cell) {
    static_assert(kDataTrimSeparators.size() == 1);
    const char quote = kDataTrimSeparators.front();
    while (!cell.empty() && cell.front() == quote) cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == quote) cell.remove_suffix(1);
    return cell;
}

bool ReadIntegerCell(std::string_view cell, int& value) {
    std::string_view text = TrimNumberSpace(cell);
    const bool negative = !text.empty() && text.front() == '-';
    const bool sign = negative || (!text.empty() && text.front() == '+');
    // The plus is dropped for from_chars, but the minus stays, so that -2147483648 is read whole
    // and does not overflow as a positive number.
    if (sign && !negative) text.remove_prefix(1);
    const std::size_t firstDigit = negative ? 1 : 0;
    // Stops "+-5": with its plus gone, from_chars would read the rest as -5.
    if (text.size() <= firstDigit || !IsDigit(text[firstDigit])) return false;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left over means failure, so "12a", "1,000" and "5-" are refused here, unlike in the
    // float grammar.
    return error == std::errc() && stop == text.data() + text.size();
}

bool ReadFloatCell(std::string_view cell, float& value) { return ReadDecimal(cell, value); }

bool ReadBooleanCell(std::string_view cell, bool& value) {
    const std::string_view text = TrimNumberSpace(cell);
    // Folds only the cell's A to Z, so word must be given in lower case.
    const auto equalsIgnoringCase = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) {
        value = true;
        return true;
    }
    if (equalsIgnoringCase("false")) {
        value = false;
        return true;
    }
    return false;
}

void ReadStringArrayCell(std::string_view cell, std::vector<std::string>& values) {
    values.clear();
    // Pieces are kept as they stand, spaces included; an empty cell gives a list with one empty
    // text.
    ForEachArrayPiece(cell, [&values](std::string_view piece) { values.emplace_back(piece); });
}

// Pieces follow the decimal grammar and must be whole: "3.0" is 3, "2.5" fails. The comma splits
// first, so "1,234" is 1 and 234. An empty cell fails, as its one piece has no digit.
bool ReadIntegerArrayCell(std::string_view cell, std::vector<int>& values) {
    values.clear();
    bool valid = true;
    ForEachArrayPiece(cell, [&](std::string_view piece) {
        double number = 0;
        // A double holds every int exactly, and the range is tested before the cast, which is
        // undefined for a number outside int. After a bad piece the rest is skipped: "1|x|3"
        // returns false and leaves 1 in values.
        if (!valid || !ReadDecimal(piece, number) || std::floor(number) != number ||
            number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            valid = false;
            return;
        }
        values.push_back(static_cast<int>(number));
    });
    return valid;
}

}  // namespace qk
