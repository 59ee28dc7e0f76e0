// The options of the snake executable and their parser, kept apart from main so the rules (which
// options exist, what a valid number is) live in one place.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace snake {

struct Options {
    bool headless = false;
    std::int64_t frames = 0;     // stop after this many frames; 0 = run until the window closes
    bool fixedStep = false;      // each frame advances exactly 1/60 s
    std::uint64_t seed = 0;      // seed of the game's random source
    bool seedGiven = false;      // false: the game picks its own seed
    std::string screenshotPath;  // empty = no screenshot
    std::string dataDir;         // empty = the user data folder
    std::string assetsDir;       // the installed asset folder
    bool testScene = false;      // the render test scene instead of the game
    bool uiDemo = false;         // show the UI demo layout instead of the game
    int uiDemoEntry = 0;         // with uiDemo: the list entry shown at the top at start
    std::string battle;          // empty = no battle; else one of BattleModeNames (headless: implies fixedStep)
    int battleSeconds = 0;       // seconds of play the battle runs (with battle only)
    int openForm = 0;            // a form id to open once the main procedure is reached; 0 = none
    int formPage = -1;           // with openForm: the page (tab) the form opens on; -1 = its own default
    std::string inputPath;       // an input script to replay; empty = none
    // Development options (parsed only in a build with the development tools), with --battle: a crowd
    // for measuring, as the battle benches build one.
    int battleAI = -1;           // AI snakes of the roster, all on the player's team; -1 = the tuning's
    int battleSegments = 0;      // every snake starts at the score for this many body segments; 0 = its own
};

// The names --battle takes, in the order --help lists them.
inline constexpr std::string_view BattleModeNames[] = {"endless", "time", "speed", "team", "survival", "event"};

enum class ParseOutcome { Run, ShowHelp, Invalid };

struct ParseResult {
    ParseOutcome outcome = ParseOutcome::Run;
    Options options;
    std::string error;  // for Invalid: what was wrong, naming the option
};

// args excludes the program name. defaultAssetsDir fills Options::assetsDir unless --assets is given.
ParseResult ParseCommandLine(std::span<const std::string_view> args, std::string_view defaultAssetsDir);

std::string UsageText();

}  // namespace snake
