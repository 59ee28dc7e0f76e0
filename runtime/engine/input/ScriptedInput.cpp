// Scheduling and delivery of scripted input events, and the reader of the input script text.
// A malformed line is reported and skipped; the rest of the script still plays.
#include "runtime/engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/input/Input.h"

namespace engine {
namespace {

constexpr std::size_t kMaxTokens = 6;
constexpr std::size_t kReadChunkBytes = 64 * 1024;
constexpr std::size_t kQuotedLineChars = 120;

// Splits at spaces and tabs; returns false when the line has more than kMaxTokens words (it stops
// there, so a huge line costs no more than a short one).
bool Tokenize(std::string_view line, std::vector<std::string_view>& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size() && tokens.size() <= kMaxTokens) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens.size() <= kMaxTokens;
}

// A rejected line as the error quotes it: long ones cut, so that one bad line can not flood the log.
std::string_view Quoted(std::string_view line) { return line.substr(0, kQuotedLineChars); }

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

// Two numbers that stand for a place or a distance on the screen: "nan" and "inf" read as numbers
// but are none.
bool ParsePair(std::string_view x, std::string_view y, Vector2& out) {
    return ParseNumber(x, out.x) && ParseNumber(y, out.y) && std::isfinite(out.x) && std::isfinite(out.y);
}

ScriptedInput::ParseResult FileNotRead(const std::filesystem::path& path, std::string_view why) {
    Log::Error("input script '" + path.string() + "' " + std::string(why));
    ScriptedInput::ParseResult failed;
    failed.FileRead = false;
    return failed;
}

// One line's command, added to `script`; an empty text on success, else what was wrong.
std::string ParseLine(const std::vector<std::string_view>& t, ScriptedInput& script) {
    int frame = 0;
    if (t.size() < 3 || t[0] != "frame") return "expected 'frame <N> <command> ...'";
    if (!ParseNumber(t[1], frame) || frame < 0) return "the frame is not a whole number of 0 or more";
    const std::string_view command = t[2];
    if (command == "down" || command == "move" || command == "up") {
        int pointer = 0;
        Vector2 position;
        if (t.size() != 6) return "expected '" + std::string(command) + " <id> <x> <y>'";
        if (!ParseNumber(t[3], pointer) || pointer < MousePointerId)
            return "the pointer id is not -1 (mouse) or a finger number of 0 or more";
        if (!ParsePair(t[4], t[5], position)) return "the position is not two finite numbers";
        if (command == "down") script.Press(frame, pointer, position);
        else if (command == "move") script.Move(frame, pointer, position);
        else script.Release(frame, pointer, position);
        return {};
    }
    if (command == "keydown" || command == "keyup") {
        if (t.size() != 4) return "expected '" + std::string(command) + " <Key>'";
        const std::optional<KeyCode> key = KeyCodeFromName(t[3]);
        if (!key) return "unknown key '" + std::string(Quoted(t[3])) + "'";
        if (command == "keydown") script.KeyDown(frame, *key);
        else script.KeyUp(frame, *key);
        return {};
    }
    if (command == "scroll") {
        Vector2 delta;
        if (t.size() != 5 || !ParsePair(t[3], t[4], delta)) return "expected 'scroll <dx> <dy>' with finite numbers";
        script.Scroll(frame, delta);
        return {};
    }
    return "unknown command '" + std::string(Quoted(command)) + "'";
}

}  // namespace

void ScriptedInput::Delay(int frames) {
    // Saturated: a frame near the end of int stays the last one rather than wrapping into the past.
    for (std::size_t i = m_NextScheduled; i < m_Scheduled.size(); ++i) {
        const std::int64_t moved = std::int64_t{m_Scheduled[i].Frame} + frames;
        m_Scheduled[i].Frame = static_cast<int>(std::clamp<std::int64_t>(moved, INT_MIN, INT_MAX));
    }
}

void ScriptedInput::At(int frame, const InputEvent& event) {
    if (m_Scheduled.size() > m_NextScheduled && frame < m_Scheduled.back().Frame) m_Unsorted = true;
    m_Scheduled.push_back(Scheduled{frame, event});
}

void ScriptedInput::SortPending() {
    if (!m_Unsorted) return;
    m_Unsorted = false;
    std::stable_sort(m_Scheduled.begin() + static_cast<std::ptrdiff_t>(m_NextScheduled), m_Scheduled.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.Frame < b.Frame; });
}

void ScriptedInput::Now(const InputEvent& event) { m_Immediate.push_back(event); }

void ScriptedInput::AddPointer(int frame, int pointer, Vector2 position, PointerAction action) {
    if (pointer == MousePointerId) {
        At(frame, InputEvent::MouseMoveTo(position));
        if (action == kPress) At(frame, InputEvent::ButtonDown(MouseButton::Left));
        if (action == kRelease) At(frame, InputEvent::ButtonUp(MouseButton::Left));
        return;
    }
    const InputEventType type = action == kPress  ? InputEventType::TouchDown
                                : action == kMove ? InputEventType::TouchMove
                                                  : InputEventType::TouchUp;
    At(frame, InputEvent::Touch(type, pointer, position));
}

void ScriptedInput::Deliver(int frame, Input& input) {
    for (const InputEvent& event : m_Immediate) input.Queue(event);
    m_Immediate.clear();
    SortPending();
    while (m_NextScheduled < m_Scheduled.size() && m_Scheduled[m_NextScheduled].Frame <= frame)
        input.Queue(m_Scheduled[m_NextScheduled++].Event);
}

ScriptedInput::ParseResult ScriptedInput::Parse(std::string_view text, std::string_view sourceName) {
    ParseResult result;
    std::vector<std::string_view> tokens;
    tokens.reserve(kMaxTokens + 1);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool fits = Tokenize(line, tokens);
        if (tokens.empty() || tokens[0].front() == '#') continue;
        const std::string problem = fits ? ParseLine(tokens, result.Script) : "too many words";
        if (problem.empty()) continue;
        ++result.RejectedLines;
        std::ostringstream message;
        message << "input script '" << sourceName << "' line " << lineNumber << " rejected (" << problem
                << "): " << Quoted(line) << (line.size() > kQuotedLineChars ? "..." : "");
        Log::Error(message.str());
    }
    result.Script.SortPending();
    return result;
}

ScriptedInput::ParseResult ScriptedInput::LoadFile(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return FileNotRead(path, "is a folder, not a file");
    std::ifstream file(path, std::ios::binary);
    if (!file) return FileNotRead(path, "cannot be read");
    // Read in chunks up to the cap: the size a file claims says nothing for a pipe or a device.
    std::string text;
    std::string chunk(kReadChunkBytes, '\0');
    while (file) {
        file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto got = static_cast<std::size_t>(file.gcount());
        if (text.size() + got > MaxFileBytes)
            return FileNotRead(path, "is larger than " + std::to_string(MaxFileBytes >> 20) + " MiB");
        text.append(chunk.data(), got);
    }
    if (file.bad()) return FileNotRead(path, "cannot be read to its end");
    return Parse(text, path.string());
}

}  // namespace engine
