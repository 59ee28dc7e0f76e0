// Input played from a script instead of a person: tests queue events by code, headless runs read a
// small text file. Input::SetScript owns one; Input::BeginFrame delivers each frame's events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "runtime/engine/input/InputEvent.h"
#include "runtime/engine/input/KeyCode.h"
#include "runtime/engine/math/Vector2.h"

namespace engine {

class Input;

// Script text, one command per line; blank lines and lines starting with '#' are skipped:
//
//   frame <N> down <id> <x> <y>     pointer <id> presses at (x, y)
//   frame <N> move <id> <x> <y>     pointer <id> moves to (x, y)
//   frame <N> up <id> <x> <y>       pointer <id> lifts at (x, y)
//   frame <N> keydown <Key>         key by KeyCodeName, any case ("Space", "A", "Alpha1", "Escape")
//   frame <N> keyup <Key>
//   frame <N> scroll <dx> <dy>      wheel steps
//
// <N> counts Input::BeginFrame calls from 0: events of frame N are in the state of frame N. <id> -1
// is the mouse's left button (the mouse moves to the position first); 0 and above name a finger,
// which Input numbers as it numbers real touches (the lowest free touch id), so fingers pressed in
// the order 0, 1, 2 read as touches 0, 1, 2. Positions are screen pixels (finite numbers), origin
// bottom-left, y up. Lines may come in any frame order; those of one frame play in the order written.
// Example: "frame 30 down 0 640 360" puts a finger on the centre of a 1280 x 720 screen at frame 30.
class ScriptedInput {
public:
    // The largest script file LoadFile reads.
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;

    // Events of one frame keep the order in which they were added. A frame already past is delivered
    // at the next delivery.
    void At(int frame, const InputEvent& event);
    // Delivered at the next delivery, whatever its frame, before that frame's scheduled events.
    void Now(const InputEvent& event);

    void Press(int frame, int pointer, Vector2 position) { AddPointer(frame, pointer, position, kPress); }
    void Move(int frame, int pointer, Vector2 position) { AddPointer(frame, pointer, position, kMove); }
    void Release(int frame, int pointer, Vector2 position) { AddPointer(frame, pointer, position, kRelease); }
    void KeyDown(int frame, KeyCode key) { At(frame, InputEvent::KeyDown(key)); }
    void KeyUp(int frame, KeyCode key) { At(frame, InputEvent::KeyUp(key)); }
    void Scroll(int frame, Vector2 delta) { At(frame, InputEvent::ScrollBy(delta)); }

    // Moves every event not delivered yet `frames` later: a script read before its run starts (a battle
    // replay counts from the battle's first playable frame) is put on that run's frame numbers. Frames
    // stop at the ends of int.
    void Delay(int frames);
    // Queues on `input` every event due at or before `frame` that was not delivered yet.
    void Deliver(int frame, Input& input);
    // Scheduled events not delivered yet.
    std::size_t PendingCount() const { return m_Scheduled.size() - m_NextScheduled + m_Immediate.size(); }

    struct ParseResult;
    // Reads script text; a malformed line is skipped with an error naming `sourceName`, the line number
    // and the line, and counted in RejectedLines.
    static ParseResult Parse(std::string_view text, std::string_view sourceName);
    // Parse of a file; a file that cannot be read (missing, a folder, a read error, or more than
    // MaxFileBytes) logs an error naming why and gives FileRead false.
    static ParseResult LoadFile(const std::filesystem::path& path);

private:
    enum PointerAction : std::uint8_t { kPress, kMove, kRelease };
    struct Scheduled {
        int Frame;
        InputEvent Event;
    };

    void AddPointer(int frame, int pointer, Vector2 position, PointerAction action);
    // Puts the events not delivered yet in frame order, keeping the order of adding within a frame.
    void SortPending();

    // In the order added until sorted (before each delivery); from m_NextScheduled on not delivered yet.
    std::vector<Scheduled> m_Scheduled;
    std::size_t m_NextScheduled = 0;
    bool m_Unsorted = false;  // an event was added before one of a later frame
    std::vector<InputEvent> m_Immediate;
};

struct ScriptedInput::ParseResult {
    ScriptedInput Script;
    int RejectedLines = 0;
    bool FileRead = true;

    bool Ok() const { return FileRead && RejectedLines == 0; }
};

}  // namespace engine
