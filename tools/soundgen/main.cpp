// Build-time tool: writes the game's placeholder sounds as Ogg Vorbis files into a folder.
// Usage: soundgen <output folder> <stamp file>; the stamp is written last, once every file is.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/soundgen/OggVorbisWriter.h"
#include "tools/soundgen/SoundRecipes.h"
#include "tools/soundgen/Synth.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen <output folder> <stamp file>\n");
        return 2;
    }
    constexpr int kFrequency = 22050;
    constexpr float kQuality = 0.4f;  // Vorbis VBR quality, -0.1..1
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (const soundgen::SoundRecipe& recipe : soundgen::GameSoundRecipes()) {
        const std::string path = (folder / (std::string(recipe.name) + ".ogg")).string();
        std::string error;
        if (!soundgen::WriteOggVorbis(path, soundgen::Render(recipe, kFrequency), kFrequency, kQuality, error)) {
            std::fprintf(stderr, "soundgen: %s: %s\n", recipe.name, error.c_str());
            return 1;
        }
    }
    std::ofstream stamp(argv[2], std::ios::trunc);
    stamp << "placeholder sounds written\n";
    return stamp.good() ? 0 : 1;
}
