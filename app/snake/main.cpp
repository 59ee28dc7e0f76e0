// The game's executable: parses the command line, opens the window (or runs headless) and runs the
// frame loop over the game's start-up scene (or, with --test-scene, the test scene built from a template,
// and with --ui-demo, the UI demo layout; with --battle, one battle of a mode with a summary line; with
// --open-form, one form over the start-up scene).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/snake/BattleRun.h"
#include "app/snake/CommandLine.h"
#include "app/snake/InstallPaths.h"
#include "app/snake/FirstBattlePreload.h"
#include "app/snake/FrameTimes.h"
#include "app/snake/OpenFormRun.h"
#include "app/snake/ReturningPlayer.h"
#include "app/snake/SavedDataFolder.h"
#include "app/snake/TestScene.h"
#include "app/snake/UiDemo.h"
#include "game/startup/GameStartup.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/input/ScriptedInput.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/storage/PersistentDataPath.h"
#include "runtime/engine/time/Time.h"

namespace {

// Help and a good run give 0. A refused command line gives 2, so a calling script can tell a
// mistyped option from a run that failed, which gives 1.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

}  // namespace

// Sets the run up in a fixed order, then hands control to engine->Run(). The form and battle
// callbacks set on the way end the run through engine->Quit(), and what they capture by reference
// is a local of main itself, not of the branch that sets them, so it is still alive when they are
// called.
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const snake::ParseResult parsed = snake::ParseCommandLine(
        args, snake::DefaultAssetsDir(snake::RunningExecutable(), SNAKE_DEFAULT_ASSET_DIR).string());
    if (parsed.outcome == snake::ParseOutcome::ShowHelp) {
        std::fputs(snake::UsageText().c_str(), stdout);
        return ExitOk;
    }
    if (parsed.outcome == snake::ParseOutcome::Invalid) {
        std::fprintf(stderr, "snake: %s (see snake --help)\n", parsed.error.c_str());
        return ExitUsage;
    }
    const snake::Options& options = parsed.options;

    engine::Time::Reset();  // the start-up clock counts from here
    // Has to come before the next line, which reads the path back to decide which folder this run
    // claims.
    if (!options.dataDir.empty()) engine::SetPersistentDataPath(options.dataDir);
    snake::SavedDataFolder dataFolder(engine::PersistentDataPath());
    // Checked before the engine exists, so a run that finds its folder taken ends without opening
    // a window.
    if (dataFolder.InUseByOther()) {
        dataFolder.ReportInUse();
        return ExitFailure;
    }
    // With a fixed step the game clock moves 1/60 s per frame whatever the real time, so 600
    // frames are 10 s of game time. The same option also sets application.fixedStep and
    // settleLoads below.
    if (options.fixedStep) engine::Time::SetFixedStep(1.0f / 60.0f);
    const std::uint64_t seed = options.seedGiven ? options.seed : std::random_device{}();
    // The cast keeps the low 32 bits: a given seed of 4294967297 (2^32 + 1) starts this generator
    // as 1 does. The battle's Seed is assigned from the uncut value.
    engine::Random::InitState(static_cast<std::uint32_t>(seed));

    engine::EngineSettings settings;
    settings.application.headless = options.headless;
    settings.application.frameLimit = options.frames;
    settings.application.fixedStep = options.fixedStep;
    settings.settleLoads = options.fixedStep;
    settings.application.screenshotPath = options.screenshotPath;
    settings.application.window.iconFile = std::filesystem::path(options.assetsDir) / snake::kIconFile;
    settings.assetFolder = options.assetsDir;
    engine::Log::Info("assets: '" + options.assetsDir + "'");
    // Declared ahead of the script, frame times, game and demo, because locals are destroyed in
    // reverse order and those that hold a reference to the engine must go first.
    const auto engine = engine::Engine::Create(settings);
    if (!engine) {
        std::fputs(options.headless ? "snake: cannot start the renderer\n"
                                    : "snake: cannot open the window (see the error above; --headless runs without one)\n",
                   stderr);
        return ExitFailure;
    }

    std::unique_ptr<engine::ScriptedInput> script;
    if (!options.inputPath.empty()) {
        // A line that does not read is logged and skipped; a file that does not read stops the run.
        engine::ScriptedInput::ParseResult input = engine::ScriptedInput::LoadFile(options.inputPath);
        if (!input.FileRead) {
            std::fprintf(stderr, "snake: can not read the input file '%s'\n", options.inputPath.c_str());
            return ExitFailure;
        }
        script = std::make_unique<engine::ScriptedInput>(std::move(input.Script));
    }

    // A battle in a window reports its real frame times from the frame its snakes have grown.
    std::unique_ptr<snake::FrameTimes> frameTimes;
    if (!options.headless && !options.battle.empty()) frameTimes = std::make_unique<snake::FrameTimes>(engine->Loop());
    std::unique_ptr<qk::main::GameStartup> game;
    bool formFailed = false;
    std::unique_ptr<snake::UiDemo> uiDemo;
    // The demo is tested first, so it wins over the test scene if both are set. Either one leaves
    // game null and skips the form and battle set-up, which needs the game's scene.
    if (options.uiDemo) {
        uiDemo = std::make_unique<snake::UiDemo>(*engine, options.uiDemoEntry);
    } else if (options.testScene) {
        snake::LoadTestScene(*engine);
    } else {
        game = std::make_unique<qk::main::GameStartup>(*engine);
        if (!game->IsStarted()) return ExitFailure;
        // Only a plain start gets the preload object. A form or a battle, or both, keeps the home
        // screen closed instead.
        if (options.openForm == 0 && options.battle.empty())
            game->Scene()->GetScene().CreateGameObject("FirstBattlePreload").AddComponent<snake::FirstBattlePreload>();
        else
            snake::KeepHomeScreenClosed(*game->Scene());
        if (options.openForm != 0) {
            auto& open = game->Scene()->GetScene().CreateGameObject("OpenFormRun").AddComponent<snake::OpenFormRun>();
            open.FormId = options.openForm;
            open.Page = options.formPage;
            // A script asking for a form learns from the exit code that it did not open.
            open.OnFailed = [&engine, &formFailed, id = options.openForm](const std::string& reason) {
                std::fprintf(stderr, "snake: form %d did not open: %s\n", id, reason.c_str());
                formFailed = true;
                engine->Quit();
            };
        }
        if (!options.battle.empty()) {
            auto& battle = game->Scene()->GetScene().CreateGameObject("BattleRun").AddComponent<snake::BattleRun>();
            battle.ModeName = options.battle;
            battle.Mode = *snake::BattleModeFromName(options.battle);
            battle.Seed = seed;
            battle.Seconds = options.battleSeconds;
            // Moving the script out leaves the local pointer null, so the engine's own input is
            // not given it further down. Without an input file a null pointer is handed over.
            battle.Input = std::move(script);
            battle.AIShown = options.battleAI;
            // A count of 0 still counts as given and turns OneTeam on; a negative one leaves it
            // off.
            battle.OneTeam = options.battleAI >= 0;
            // With 0 segments StartScore keeps its own default, while SteadySegments is assigned
            // either way.
            if (options.battleSegments > 0) battle.StartScore = snake::BattleRun::ScoreForSegments(options.battleSegments);
            battle.SteadySegments = options.battleSegments;
            // In a headless run frameTimes is null and the callback stays unset. Otherwise
            // recording begins when the battle calls it, which keeps the frames before that out of
            // the figures.
            if (frameTimes) battle.OnSteady = [&frameTimes] { frameTimes->StartRecording(); };
            battle.OnFinished = [&engine](const snake::BattleSummary& summary) {
                std::printf("%s\n", snake::FormatSummary(summary).c_str());
                // Output to a pipe or file is buffered, so the flush gets the summary line out
                // before shutdown starts.
                std::fflush(stdout);
                engine->Quit();
            };
        }
    }
    // Reached with a script still in hand only when no battle took it.
    if (script) engine->GetInput().SetScript(std::move(script));
    dataFolder.ShowNotice(*engine);
    const engine::RunSummary summary = engine->Run();
    // Takes the game down while the engine is still alive and before the closing figures are
    // printed.
    game.reset();

    if (frameTimes) std::printf("%s\n", snake::FormatFrameTimes(frameTimes->Summarise()).c_str());
    std::printf("frames: %lld, time: %.2f s\n", static_cast<long long>(summary.frames), summary.wallSeconds);
    // The || terms are evaluated before the ?:, so one true flag is enough: a form that did not
    // open gives 1 even if the loop itself ended well.
    return summary.failed || summary.screenshotFailed || formFailed ? ExitFailure : ExitOk;
}
