// The game's executable: parses the command line and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    long frames = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    }
    std::printf("frames: %ld\n", frames);
    return 0;
}
