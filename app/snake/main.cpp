// The game's executable: parses the command line, opens the window (or runs headless) and runs the
// frame loop; until the game has its own scene, the frames draw the render test scene.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/snake/CommandLine.h"
#include "app/snake/TestScene.h"
#include "runtime/engine/platform/Application.h"

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const snake::ParseResult parsed = snake::ParseCommandLine(args, SNAKE_DEFAULT_ASSET_DIR);
    if (parsed.outcome == snake::ParseOutcome::ShowHelp) {
        std::fputs(snake::UsageText().c_str(), stdout);
        return ExitOk;
    }
    if (parsed.outcome == snake::ParseOutcome::Invalid) {
        std::fprintf(stderr, "snake: %s (see snake --help)\n", parsed.error.c_str());
        return ExitUsage;
    }
    const snake::Options& options = parsed.options;

    engine::ApplicationSettings settings;
    settings.headless = options.headless;
    settings.frameLimit = options.frames;
    settings.fixedStep = options.fixedStep;
    settings.screenshotPath = options.screenshotPath;
    const auto app = engine::Application::Create(settings);
    if (!app) {
        std::fputs(options.headless ? "snake: cannot start the renderer\n"
                                    : "snake: cannot open the window (--headless runs without one)\n",
                   stderr);
        return ExitFailure;
    }

    snake::TestScene scene(app->Renderer());
    app->SetFrameCallback([&scene](const engine::FrameContext& frame) { scene.Frame(frame); });
    const engine::RunSummary summary = app->Run();

    std::printf("frames: %lld, time: %.2f s\n", static_cast<long long>(summary.frames), summary.wallSeconds);
    return summary.screenshotFailed ? ExitFailure : ExitOk;
}
