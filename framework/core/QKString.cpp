// Splitting exception messages into name and reason for the crash reporter, which files reports
// under the exception's name, and reading the frame lines of a stack text.
#include "framework/core/QKString.h"

#include <cstddef>
#include <vector>

namespace qk {
namespace {

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

MessageParts QKString::GetMessageParts(std::string_view message) {
    const std::size_t colon = message.find(':');
    if (colon == std::string_view::npos) return {"Exception", std::string(message)};
    return {Trimmed(message.substr(0, colon)), Trimmed(message.substr(colon + 1))};
}

namespace {

// Reads one stack-frame line the way the backtracking expression of its FramePattern does: the
// leftmost start, then the longest class, the longest method, the last ")" of the arguments that
// lets the rest match, the last path separator and the last ":<digits>". Each step's outcome depends
// only on its own start, so it is worked out once per position.
class FrameMatcher {
public:
    struct Match {
        std::size_t ClassBegin = 0, ClassEnd = 0, MethodEnd = 0;
        bool HasFile = false;
        std::size_t FileBegin = 0, FileEnd = 0, LineEnd = 0;
    };

    FrameMatcher(std::string_view text, bool withFileInfo)
        : m_Text(text), m_WithFile(withFileInfo), m_Args(text.size()), m_Methods(text.size()) {}

    std::optional<Match> Find() {
        const std::size_t n = m_Text.size();
        for (std::size_t p = 0; p < n; ++p) {
            if (IsSpace(m_Text[p])) continue;
            std::size_t runEnd = p;
            while (runEnd < n && !IsSpace(m_Text[runEnd])) ++runEnd;
            for (std::size_t k = runEnd - 1; k > p; --k) {
                if (m_Text[k] != '.') continue;
                if (const std::optional<Method>& method = MethodAfter(k)) {
                    Match match;
                    match.ClassBegin = p;
                    match.ClassEnd = k;
                    match.MethodEnd = method->End;
                    if (method->Arguments.HasFile) {
                        match.HasFile = true;
                        match.FileBegin = method->Arguments.FileBegin;
                        match.FileEnd = method->Arguments.FileEnd;
                        match.LineEnd = method->Arguments.LineEnd;
                    }
                    return match;
                }
            }
        }
        return std::nullopt;
    }

private:
    struct Args {
        bool HasFile = false;
        std::size_t FileBegin = 0, FileEnd = 0, LineEnd = 0;
    };
    struct Method {
        std::size_t End = 0;
        Args Arguments;
    };
    template <class T>
    struct Memo {
        bool Done = false;
        std::optional<T> Value;
    };

    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool IsSeparator(char c) { return c == '/' || c == '|' || c == '\\'; }

    std::size_t LineEndFrom(std::size_t at) const {
        const std::size_t feed = m_Text.find('\n', at);
        return feed == std::string_view::npos ? m_Text.size() : feed;
    }

    // The method after the dot at k: the longest run of characters that are neither blank nor dot
    // after which an optional blank and the argument list follow.
    const std::optional<Method>& MethodAfter(std::size_t k) {
        Memo<Method>& memo = m_Methods[k];
        if (memo.Done) return memo.Value;
        memo.Done = true;
        const std::size_t n = m_Text.size();
        std::size_t runEnd = k + 1;
        while (runEnd < n && !IsSpace(m_Text[runEnd]) && m_Text[runEnd] != '.') ++runEnd;
        for (std::size_t m = runEnd; m >= k + 2; --m) {
            if (m >= n) continue;
            std::size_t open = m;
            if (IsSpace(m_Text[m])) open = m + 1;
            if (open >= n || m_Text[open] != '(') continue;
            if (const std::optional<Args>& args = ArgsFrom(open)) {
                memo.Value = Method{m, *args};
                break;
            }
        }
        return memo.Value;
    }

    // The rest of the layout from the "(" at `open`: ".*\)" and, with file information,
    // " .*[/|\\](?<file>.+):(?<line>\d+)", all on the line of `open`.
    const std::optional<Args>& ArgsFrom(std::size_t open) {
        Memo<Args>& memo = m_Args[open];
        if (memo.Done) return memo.Value;
        memo.Done = true;
        const std::size_t lineEnd = LineEndFrom(open);
        const FileInfo file = m_WithFile ? FileInfoOfLine(open, lineEnd) : FileInfo{};
        for (std::size_t c = lineEnd - 1; c > open; --c) {
            if (m_Text[c] != ')') continue;
            if (!m_WithFile) {
                memo.Value = Args{};
                break;
            }
            if (file.Found && c + 1 < lineEnd && m_Text[c + 1] == ' ' && file.Separator >= c + 2) {
                std::size_t digitsEnd = file.Colon + 1;
                while (digitsEnd < lineEnd && IsDigit(m_Text[digitsEnd])) ++digitsEnd;
                memo.Value = Args{true, file.Separator + 1, file.Colon, digitsEnd};
                break;
            }
        }
        return memo.Value;
    }

    // The last ":<digit>" of the line and the last separator at least two characters before it: the
    // only places the greedy file part can end and begin.
    struct FileInfo {
        bool Found = false;
        std::size_t Separator = 0;
        std::size_t Colon = 0;
    };
    FileInfo FileInfoOfLine(std::size_t from, std::size_t lineEnd) const {
        FileInfo info;
        std::size_t colon = lineEnd;
        for (std::size_t f = lineEnd; f-- > from + 1;) {
            if (m_Text[f] == ':' && f + 1 < lineEnd && IsDigit(m_Text[f + 1])) {
                colon = f;
                break;
            }
        }
        if (colon == lineEnd || colon < from + 2) return info;
        for (std::size_t s = colon - 1; s-- > from;) {
            if (IsSeparator(m_Text[s])) {
                info = {true, s, colon};
                break;
            }
        }
        return info;
    }

    std::string_view m_Text;
    bool m_WithFile;
    std::vector<Memo<Args>> m_Args;        // by the position of "("
    std::vector<Memo<Method>> m_Methods;   // by the position of the dot before the method
};

}  // namespace

std::optional<appfw::SerializableDictionary<std::string, std::string>> QKString::ParseFrameString(
    const FramePattern& regex, std::string_view frameString) {
    const std::optional<FrameMatcher::Match> match = FrameMatcher(frameString, regex.WithFileInfo).Find();
    if (!match) return std::nullopt;
    const auto part = [&](std::size_t begin, std::size_t end) {
        return std::string(frameString.substr(begin, end - begin));
    };
    const std::string className = part(match->ClassBegin, match->ClassEnd);
    const bool knownFile = match->HasFile && frameString.substr(match->FileBegin, match->FileEnd - match->FileBegin) !=
                                                 MonoFilenameUnknownString;
    appfw::SerializableDictionary<std::string, std::string> frame;
    frame.Add("class", className);
    frame.Add("method", part(match->ClassEnd + 1, match->MethodEnd));
    frame.Add("file", knownFile ? part(match->FileBegin, match->FileEnd) : className);
    frame.Add("line", knownFile ? part(match->FileEnd + 1, match->LineEnd) : std::string(1, '0'));
    return frame;
}

}  // namespace qk
