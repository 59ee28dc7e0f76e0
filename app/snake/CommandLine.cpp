// Command-line parsing: flags and "--name value" pairs. Numbers must be whole, in range and nothing
// else; the first problem found ends the parse.
#include "app/snake/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace snake {
namespace {

// The parser walks the arguments once from left to right, filling a single Options value, and
// checks which options go together only after the walk, so their order does not matter to those
// checks. ParseNumber settles a number's form and its type's range, and each option's branch adds
// its own limits. A given option is told from an absent one mostly by its default value, so the
// limits keep such defaults from being typed in.
constexpr int kMaxBattleSeconds = 24 * 60 * 60;
// Each of these limits is written out again in its option's error text, so the two must change
// together.
constexpr int kMaxFormPage = 9;
#ifdef SNAKE_DEV_TOOLS
constexpr int kMaxCrowd = 256;           // the battle benches' largest roster
constexpr int kMaxStartSegments = 1000;  // far past the longest snake the tuning grows
#endif

// from_chars skips no spaces and takes no plus sign, and for an unsigned type no minus either. The
// end check refuses leftovers: "12x" converts to 12 but stops at the x. By then out already holds
// 12, so after a false return its value means nothing.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc{} && ptr == end;
}

// Without the development tools these names count as unknown options. A name added here also needs
// a branch in ParseCommandLine, or its value would land in the last one, which sets the assets
// folder.
bool IsDevOptionWithValue([[maybe_unused]] std::string_view arg) {
#ifdef SNAKE_DEV_TOOLS
    return arg == "--ai" || arg == "--segments";
#else
    return false;
#endif
}

}  // namespace

// Adjacent string literals join at compile time, so the conditional block drops its lines from the
// middle of the text without any code.
std::string UsageText() {
    return "usage: snake [options]\n"
           "  --headless         run without a window\n"
           "  --frames N         stop after N frames (N >= 1)\n"
           "  --fixed-step       advance time by exactly 1/60 s a frame; each frame waits for the assets asked for\n"
           "  --seed S           seed of the game's random source (0 .. 2^64-1)\n"
           "  --screenshot FILE  write a PNG of the last frame (needs no display)\n"
           "  --data-dir DIR     where saved progress lives\n"
           "  --assets DIR       the installed asset folder\n"
           "  --test-scene       show the render test scene instead of the game\n"
           "  --ui-demo          show the UI demo layout instead of the game\n"
           "  --ui-demo-entry N  with --ui-demo: start the demo list scrolled to entry N (0 .. 999)\n"
           "  --battle MODE      run one battle of MODE (endless, time, speed, team, survival, event) and\n"
           "                     print a 'battle:' summary line with a state hash; headless it implies\n"
           "                     --fixed-step, in a window it runs on the real clock (unless --fixed-step)\n"
           "  --seconds T        seconds of play the battle runs (1 .. 86400; with --battle)\n"
           "  --open-form ID     open the form with that form id over the start-up scene once the main\n"
           "                     procedure is reached (a form that does not open ends the run with exit 1)\n"
           "  --form-page N      with --open-form: open the form on its page N (the wardrobe's tabs 0 .. 4)\n"
           "  --input FILE       replay a scripted input file (with --battle its frame 0 is the battle's first\n"
           "                     playable frame, else the first frame)\n"
#ifdef SNAKE_DEV_TOOLS
           "  --ai N             with --battle: N AI snakes (1 .. 256), all on the player's team, so none dies\n"
           "  --segments S       with --battle: every snake starts at the score for S body segments (1 .. 1000)\n"
#endif
           "  --help             show this text\n";
}

ParseResult ParseCommandLine(std::span<const std::string_view> args, std::string_view defaultAssetsDir) {
    ParseResult result;
    Options& options = result.options;
    options.assetsDir = std::string(defaultAssetsDir);
    // It changes the shared result and returns a copy of it, so one return statement both records
    // the problem and ends the parse. Options read before that point stay filled in.
    const auto fail = [&result](std::string message) {
        result.outcome = ParseOutcome::Invalid;
        result.error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Help ends the parse at once, so whatever follows it goes unchecked, while a problem
        // before it is reported first.
        if (arg == "--help" || arg == "-h") {
            result.outcome = ParseOutcome::ShowHelp;
            return result;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--fixed-step") {
            options.fixedStep = true;
            continue;
        }
        if (arg == "--test-scene") {
            options.testScene = true;
            continue;
        }
        if (arg == "--ui-demo") {
            options.uiDemo = true;
            continue;
        }
        // An option with a value must be named here and have a branch below; the final else is
        // reached by --assets alone.
        const bool takesValue = arg == "--frames" || arg == "--seed" || arg == "--screenshot" ||
                                arg == "--data-dir" || arg == "--assets" || arg == "--battle" || arg == "--seconds" ||
                                arg == "--open-form" || arg == "--ui-demo-entry" || arg == "--input" ||
                                arg == "--form-page" || IsDevOptionWithValue(arg);
        if (!takesValue) return fail("unknown option '" + std::string(arg) + "'");
        if (i + 1 >= args.size()) return fail("option '" + std::string(arg) + "' needs a value");
        // The next argument is taken as the value whatever it looks like: "--screenshot
        // --headless" names a file "--headless" and leaves the headless flag unset. The increment
        // keeps the loop from reading it again as an option.
        const std::string_view value = args[++i];

        if (arg == "--frames") {
            if (!ParseNumber(value, options.frames) || options.frames < 1)
                return fail("--frames wants a whole number of at least 1, not '" + std::string(value) + "'");
        } else if (arg == "--seed") {
            if (!ParseNumber(value, options.seed))
                return fail("--seed wants a whole number from 0 to 2^64-1, not '" + std::string(value) + "'");
            // Tells "--seed 0" from no seed at all, since both leave the seed at 0.
            options.seedGiven = true;
        } else if (arg == "--seconds") {
            // Zero is refused because the pairing check after the loop reads it as "not given".
            if (!ParseNumber(value, options.battleSeconds) || options.battleSeconds < 1 ||
                options.battleSeconds > kMaxBattleSeconds)
                return fail("--seconds wants a whole number from 1 to 86400, not '" + std::string(value) + "'");
        } else if (arg == "--open-form") {
            if (!ParseNumber(value, options.openForm) || options.openForm < 1)
                return fail("--open-form wants a form id (a whole number of at least 1), not '" + std::string(value) + "'");
        } else if (arg == "--form-page") {
            // Page 0 is a real page, so the unset value is -1 and not 0.
            if (!ParseNumber(value, options.formPage) || options.formPage < 0 || options.formPage > kMaxFormPage)
                return fail("--form-page wants a page from 0 to 9, not '" + std::string(value) + "'");
        } else if (arg == "--ui-demo-entry") {
            if (!ParseNumber(value, options.uiDemoEntry) || options.uiDemoEntry < 0 || options.uiDemoEntry > 999)
                return fail("--ui-demo-entry wants an entry from 0 to 999, not '" + std::string(value) + "'");
#ifdef SNAKE_DEV_TOOLS
        } else if (arg == "--ai") {
            if (!ParseNumber(value, options.battleAI) || options.battleAI < 1 || options.battleAI > kMaxCrowd)
                return fail("--ai wants a whole number from 1 to 256, not '" + std::string(value) + "'");
        } else if (arg == "--segments") {
            if (!ParseNumber(value, options.battleSegments) || options.battleSegments < 1 ||
                options.battleSegments > kMaxStartSegments)
                return fail("--segments wants a whole number from 1 to 1000, not '" + std::string(value) + "'");
#endif
        } else if (arg == "--battle") {
            // The match is exact, case included, and an empty name fails it, so an empty battle
            // field can only mean that none was asked for. BattleModeFromName keeps its own table
            // of the same names.
            if (std::find(std::begin(BattleModeNames), std::end(BattleModeNames), value) == std::end(BattleModeNames))
                return fail("--battle wants endless, time, speed, team, survival or event, not '" + std::string(value) + "'");
            options.battle = value;
        } else if (value.empty()) {
            // Numbers and mode names have refused an empty value by now, so this guards the path
            // options, where an empty string in Options stands for "not given".
            return fail("option '" + std::string(arg) + "' needs a non-empty value");
        } else if (arg == "--screenshot") {
            options.screenshotPath = value;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--input") {
            options.inputPath = value;
        } else {
            options.assetsDir = value;
        }
    }
    // The two sides differ exactly when one option came without the other. "--battle time" alone
    // compares false with true and fails; with neither given, both are true and the check passes.
    if (options.battle.empty() != (options.battleSeconds == 0))
        return fail(options.battle.empty() ? "--seconds needs --battle" : "--battle needs --seconds");
    if (!options.battle.empty() && (options.testScene || options.uiDemo))
        return fail("--battle runs the game; it does not go with --test-scene or --ui-demo");
    if (options.openForm != 0 && (!options.battle.empty() || options.testScene || options.uiDemo))
        return fail("--open-form opens a form over the start-up scene; it does not go with --battle, --test-scene or "
                    "--ui-demo");
    // Both fields keep their defaults, -1 and 0, in a build without the development tools, so this
    // can not fire there.
    if ((options.battleAI >= 0 || options.battleSegments > 0) && options.battle.empty())
        return fail("--ai and --segments go with --battle");
    if (options.uiDemoEntry != 0 && !options.uiDemo) return fail("--ui-demo-entry goes with --ui-demo");
    // Any page from 0 up counts as given, so even page 0 needs a form to open.
    if (options.formPage >= 0 && options.openForm == 0) return fail("--form-page goes with --open-form");
    // A headless battle replays; one in a window is played, at the speed of the real clock whatever
    // the frame rate.
    if (!options.battle.empty() && options.headless) options.fixedStep = true;
    // The outcome is still Run, its default, as only help and fail change it.
    return result;
}

}  // namespace snake
