// Scheduling and delivery of scripted input events, and the reader of the input script text.
// A malformed line is reported and skipped; the rest of the script still plays.
#include "runtime/engine/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/input/Input.h"

namespace engine {
namespace {

constexpr std::size_t kMaxTokens = 6;

// Splits at spaces and tabs; returns false when the line has more than kMaxTokens words.
bool Tokenize(std::string_view line, std::vector<std::string_view>& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens.size() <= kMaxTokens;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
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
        if (!ParseNumber(t[4], position.x) || !ParseNumber(t[5], position.y)) return "the position is not two numbers";
        if (command == "down") script.Press(frame, pointer, position);
        else if (command == "move") script.Move(frame, pointer, position);
        else script.Release(frame, pointer, position);
        return {};
    }
    if (command == "keydown" || command == "keyup") {
        if (t.size() != 4) return "expected '" + std::string(command) + " <Key>'";
        const std::optional<KeyCode> key = KeyCodeFromName(t[3]);
        if (!key) return "unknown key '" + std::string(t[3]) + "'";
        if (command == "keydown") script.KeyDown(frame, *key);
        else script.KeyUp(frame, *key);
        return {};
    }
    if (command == "scroll") {
        Vector2 delta;
        if (t.size() != 5 || !ParseNumber(t[3], delta.x) || !ParseNumber(t[4], delta.y))
            return "expected 'scroll <dx> <dy>'";
        script.Scroll(frame, delta);
        return {};
    }
    return "unknown command '" + std::string(command) + "'";
}

}  // namespace

void ScriptedInput::Delay(int frames) {
    for (std::size_t i = m_NextScheduled; i < m_Scheduled.size(); ++i) m_Scheduled[i].Frame += frames;
}

void ScriptedInput::At(int frame, const InputEvent& event) {
    const auto later = std::upper_bound(m_Scheduled.begin() + static_cast<std::ptrdiff_t>(m_NextScheduled),
                                        m_Scheduled.end(), frame,
                                        [](int f, const Scheduled& s) { return f < s.Frame; });
    m_Scheduled.insert(later, Scheduled{frame, event});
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
                << "): " << line;
        Log::Error(message.str());
    }
    return result;
}

ScriptedInput::ParseResult ScriptedInput::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("input script '" + path.string() + "' cannot be read");
        ParseResult failed;
        failed.FileRead = false;
        return failed;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

}  // namespace engine
