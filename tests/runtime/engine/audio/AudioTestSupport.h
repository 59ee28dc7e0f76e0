// Helpers for the audio tests: clips of a given length without a file, WAV bytes built in memory,
// and a capture of the engine log's warnings and errors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/audio/AudioClip.h"
#include "runtime/engine/core/Log.h"
#include "tests/support/LogRecorder.h"

namespace engine::testing {

inline std::shared_ptr<const AudioClip> MakeClip(double seconds, std::string name = "clip") {
    constexpr int kFrequency = 1000;
    return std::make_shared<const AudioClip>(
        std::move(name), AudioClipFormat{1, kFrequency, static_cast<std::uint64_t>(seconds * kFrequency)});
}

// A RIFF/WAVE file: format chunk with the given fields, then `dataBytes` bytes of zero samples
// (the data chunk may claim more than it holds, to model a cut-off file).
inline std::vector<std::uint8_t> MakeWav(int encoding, int channels, int frequency, int bitsPerSample,
                                         std::uint32_t dataBytes, std::uint32_t claimedDataBytes) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const int blockAlign = channels * bitsPerSample / 8;
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("LIST");  // an unrelated chunk first, as many tools write
    put(2, 4);
    put(0, 2);
    tag("fmt ");
    put(16, 4);
    put(static_cast<std::uint32_t>(encoding), 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(frequency), 4);
    put(static_cast<std::uint32_t>(frequency * blockAlign), 4);
    put(static_cast<std::uint32_t>(blockAlign), 2);
    put(static_cast<std::uint32_t>(bitsPerSample), 2);
    tag("data");
    put(claimedDataBytes, 4);
    out.resize(out.size() + dataBytes, 0);
    return out;
}

using LogCapture = support::LogRecorder;

}  // namespace engine::testing
