// Input scripts: events land in the frame they name (in the order written within a frame, whatever the
// order of the lines), malformed lines are rejected by line number, and unreadable files are refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/input/ScriptedInput.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Collects the error lines logged while it lives.
class ErrorLog {
public:
    // Returns a fresh copy on each call, so a reference into it, such as log.Lines()[0], is good
    // only until the end of that full expression.
    std::vector<std::string> Lines() const { return m_Log.Errors(); }

private:
    support::LogRecorder m_Log;
};

// Hands the script text, which must read without a rejected line, to `input`.
void PlayScript(Input& input, std::string_view text) {
    ScriptedInput::ParseResult parsed = ScriptedInput::Parse(text, "script.txt");
    // A rejected line fails the calling test but does not stop it: whatever was parsed is still
    // handed over and played.
    EXPECT_TRUE(parsed.Ok()) << text;
    input.SetScript(std::make_unique<ScriptedInput>(std::move(parsed.Script)));
}

TEST(ScriptedInput, PlaysEventsAtTheirFrames) {
    // The text mixes a comment, a blank line, a CRLF ending, repeated spaces, two spellings of the
    // space key, and frame 2 written ahead of frame 1. It must all parse without a rejected line.
    // Pointer id 0 is a finger and -1 the mouse.
    const char* text =
        "# a finger drags while the mouse clicks\n"
        "\n"
        "frame 2 down 0 640 360\r\n"
        "  frame 1   keydown   space\n"
        "frame 3 move 0 650.5 300\n"
        "frame 3 down -1 20 30\n"
        "frame 4 up -1 25 30\n"
        "frame 4 keyup Space\n"
        "frame 5 up 0 650.5 300\n"
        "frame 5 scroll 0 -2\n";
    Input input;
    PlayScript(input, text);
    // The first BeginFrame is frame 0, so the call number is one more than the frame the script
    // names. No line names frame 0, hence no pointers yet.
    input.BeginFrame();
    EXPECT_EQ(input.Pointers().size(), 0u);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0)->Position, Vector2(640, 360));
    input.BeginFrame();
    // Frame 3 carries two pointers: the finger moves while id -1 presses the left button. Neither
    // may disturb the position of the other.
    EXPECT_EQ(input.GetTouch(0)->Position, Vector2(650.5f, 300));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), Vector2(20, 30));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    // A released pointer can still be looked up during the frame of its release, and holds the
    // position given by the up event.
    EXPECT_EQ(input.FindPointer(MousePointerId)->Position, Vector2(25, 30));
    input.BeginFrame();
    // Six calls so far give index 5, as counting starts at 0.
    EXPECT_EQ(input.FrameIndex(), 5);
    // The lifted finger is likewise still listed as touch 0, marked Ended, for the frame in which
    // it goes up.
    EXPECT_EQ(input.GetTouch(0)->Phase, PointerPhase::Ended);
    EXPECT_EQ(input.MouseScrollDelta(), Vector2(0, -2));
}

TEST(ScriptedInput, ImmediateAndLateEventsGoToTheNextFrame) {
    auto script = std::make_unique<ScriptedInput>();
    // Ownership of the script moves into input below. This plain pointer stays usable because
    // input lives to the end of the test and keeps the same script.
    ScriptedInput* raw = script.get();
    Input input;
    input.SetScript(std::move(script));
    // These two calls use up frames 0 and 1, so the press scheduled below for frame 0 is already
    // late.
    input.BeginFrame();
    input.BeginFrame();
    raw->Press(0, 4, {1, 2});  // frame 0 is past: delivered with the next frame
    raw->Now(InputEvent::KeyDown(KeyCode::Return));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
    EXPECT_EQ(input.TouchCount(), 1);
    // Both events were taken out of the queue by that one frame, so neither can be delivered a
    // second time.
    EXPECT_EQ(raw->PendingCount(), 0u);
}

TEST(ScriptedInput, ADelayedScriptPlaysFromTheFrameItIsPutOn) {
    ScriptedInput::ParseResult parsed = ScriptedInput::Parse("frame 0 keydown A\nframe 2 down 0 5 5\n", "late.txt");
    ASSERT_TRUE(parsed.Ok());
    Input input;
    // Ten calls run frames 0 to 9 and leave FrameIndex at 9. The delay is therefore 10: the key of
    // script frame 0 lands in frame 10 and the touch of script frame 2 in frame 12.
    for (int i = 0; i < 10; ++i) input.BeginFrame();
    auto script = std::make_unique<ScriptedInput>(std::move(parsed.Script));
    script->Delay(input.FrameIndex() + 1);  // its frame 0 is the next one
    // The delay has to be set before this line, since the move leaves the local pointer null.
    input.SetScript(std::move(script));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_EQ(input.TouchCount(), 0);
    input.BeginFrame();
    // This is frame 11, which falls between the two events. The touch must not come a frame early.
    EXPECT_EQ(input.TouchCount(), 0);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST(ScriptedInput, LinesOutOfFrameOrderPlayInFrameOrderAndKeepTheirOrderWithinAFrame) {
    // Sorted by frame this reads Z, then A B, then C D E. The first line names the latest frame,
    // so a player that only looked at the front of an unsorted list would hold everything back
    // until frame 3.
    const char* text =
        "frame 3 keydown C\n"
        "frame 2 keydown A\n"
        "frame 3 keydown D\n"
        "frame 1 keydown Z\n"
        "frame 2 keydown B\n"
        "frame 3 keydown E\n";
    // Indexed by frame number. The first entry is empty because no line names frame 0.
    const std::vector<std::vector<KeyCode>> expected = {
        {}, {KeyCode::Z}, {KeyCode::A, KeyCode::B}, {KeyCode::C, KeyCode::D, KeyCode::E}};
    Input input;
    PlayScript(input, text);
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        input.BeginFrame();
        std::vector<KeyCode> down;
        // The keys are probed in this fixed order, so the result shows which keys went down in the
        // frame but not the order they arrived in. The two moves further down check the order.
        // GetKeyDown reports just the frame of the press, so a key held from an earlier frame does
        // not show up again.
        for (const KeyCode key : {KeyCode::A, KeyCode::B, KeyCode::C, KeyCode::D, KeyCode::E, KeyCode::Z})
            if (input.GetKeyDown(key)) down.push_back(key);
        EXPECT_EQ(down, expected[frame]) << "frame " << frame;
    }
    // Two moves of one frame reach the input in the order written: the finger ends where the later says.
    Input touched;
    // Sorting by frame must be stable: if the two moves of frame 4 changed places, the finger
    // would end at (8, 8).
    PlayScript(touched, "frame 4 move 0 8 8\nframe 1 down 0 1 1\nframe 4 move 0 9 9\n");
    for (int frame = 0; frame <= 4; ++frame) touched.BeginFrame();
    ASSERT_EQ(touched.TouchCount(), 1);
    EXPECT_EQ(touched.GetTouch(0)->Position, Vector2(9, 9));
}

TEST(ScriptedInput, ADelayKeepsAFrameNearTheEndOfIntInTheFuture) {
    ScriptedInput::ParseResult parsed = ScriptedInput::Parse("frame 2147483600 keydown A\nframe 0 keydown B\n", "far.txt");
    ASSERT_TRUE(parsed.Ok());
    auto script = std::make_unique<ScriptedInput>(std::move(parsed.Script));
    // 2147483600 + 1000 is 953 more than INT_MAX (2147483647). A sum that wrapped to a negative
    // int would put A in the past, and past events are delivered with the next frame, so A would
    // go down at once.
    script->Delay(1000);
    Input input;
    input.SetScript(std::move(script));
    for (int frame = 0; frame <= 1000; ++frame) {
        input.BeginFrame();
        EXPECT_FALSE(input.GetKeyDown(KeyCode::A)) << "frame " << frame;
    }
    // B moved from frame 0 to frame 1000, the last one the loop plays. GetKey reads the held state
    // rather than the press.
    EXPECT_TRUE(input.GetKey(KeyCode::B));
}

TEST(ScriptedInput, MalformedLinesAreRejectedByLineNumber) {
    // Each entry breaks one rule: a bad frame number, a bad pointer id (-1 is the mouse, -2 is
    // nothing), too few or too many values, an unknown key or command, a missing frame prefix, or
    // a coordinate that is not finite. The last kind needs a check of its own where numbers are
    // read in the manner of strtof, which accepts nan and inf.
    const char* bad[] = {
        "frame -1 down 0 1 1",    "frame x down 0 1 1",    "frame 3 down 0 1",      "frame 3 down -2 1 1",
        "frame 3 down 0 1 y",     "frame 3 keydown Foo",   "frame 3 keydown",       "frame 3 jump 0 1 1",
        "frame 3 scroll 1",       "frame 3 up 0 1 1 9",    "down 0 1 1",            "frame 3 down 0 1 1 1 1",
        "frame 3 down 0 nan 1",   "frame 3 move 0 1 inf",  "frame 3 up 0 -infinity 1", "frame 3 scroll NaN 0",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        ErrorLog log;
        // The bad line comes third. The comment line above it must be counted too, or the reported
        // number would be 2.
        const std::string text = std::string("frame 0 keydown A\n# note\n") + line + "\nframe 1 keyup A\n";
        const ScriptedInput::ParseResult parsed = ScriptedInput::Parse(text, "bad.txt");
        EXPECT_EQ(parsed.RejectedLines, 1);
        EXPECT_FALSE(parsed.Ok());
        EXPECT_EQ(parsed.Script.PendingCount(), 2u);  // the good lines around it still play
        // This must be an ASSERT, because the lines below index element 0.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("'bad.txt' line 3"), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(line), std::string::npos) << log.Lines()[0];
    }
}

TEST(ScriptedInput, AHugeLineIsRejectedWithAShortQuote) {
    // Two shapes of huge line: 100,000 short words (600,000 characters), and one key name of
    // 100,000 characters. The first strains the splitting into words, the second the quoting of a
    // single word.
    std::string words;
    for (int i = 0; i < 100'000; ++i) words += "frame ";
    for (const std::string& line : {words, "frame 1 keydown " + std::string(100'000, 'x')}) {
        ErrorLog log;
        EXPECT_EQ(ScriptedInput::Parse(line + "\nframe 1 keyup A\n", "huge.txt").RejectedLines, 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        // The whole message has to stay below 400 characters, so the line can be quoted only in
        // part. The short lines of the test above are quoted in full.
        EXPECT_LT(log.Lines()[0].size(), 400u);
        EXPECT_NE(log.Lines()[0].find("'huge.txt' line 1"), std::string::npos) << log.Lines()[0];
    }
}

TEST(ScriptedInput, LoadsFromFileAndReportsAMissingOne) {
    const support::TempFolder scratch;
    const std::filesystem::path& dir = scratch.Path();
    const auto path = dir / "input.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(path) << "frame 30 down 0 640 360\n";
    const ScriptedInput::ParseResult loaded = ScriptedInput::LoadFile(path);
    EXPECT_TRUE(loaded.Ok());
    EXPECT_EQ(loaded.Script.PendingCount(), 1u);

    // An endless device stands for a file past the cap: it is not read to its end.
    struct Unread {
        std::filesystem::path path;
        // A piece of text the error line must contain, so that each cause is told apart in the
        // log.
        const char* why;
    };
    const Unread unread[] = {
        {dir / "none.txt", "cannot be read"},
        {dir, "is a folder"},
        {"/dev/zero", "is larger than 64 MiB"},
    };
    for (const Unread& c : unread) {
        ErrorLog log;
        const ScriptedInput::ParseResult failed = ScriptedInput::LoadFile(c.path);
        // FileRead is false when no text could be had at all, whereas a rejected line shows in
        // RejectedLines. Ok() is false in both cases.
        EXPECT_FALSE(failed.FileRead) << c.path;
        EXPECT_FALSE(failed.Ok()) << c.path;
        EXPECT_EQ(failed.Script.PendingCount(), 0u) << c.path;
        ASSERT_EQ(log.Lines().size(), 1u) << c.path;
        EXPECT_NE(log.Lines()[0].find(c.why), std::string::npos) << log.Lines()[0];
    }
}

}  // namespace
}  // namespace engine
