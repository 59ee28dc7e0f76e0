// ALSA's own error lines, which the library that SDL's audio driver loads prints to stderr, routed
// into the engine's log so that a machine without a sound card says so once, in the game's words.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Sends ALSA's error lines to the log as warnings ("ALSA: ..."), on whatever thread reports them. ALSA
// keeps one handler per process: installed on the first call, later calls do nothing.
void RouteAlsaMessages();

// While one lives, the lines ALSA reports (any thread) are kept here instead of logged, so that an
// attempt whose failure is reported anyway (opening the audio device) adds no lines of its own. One at
// a time.
class AlsaMessageCapture {
public:
    AlsaMessageCapture();
    ~AlsaMessageCapture();
    AlsaMessageCapture(const AlsaMessageCapture&) = delete;
    AlsaMessageCapture& operator=(const AlsaMessageCapture&) = delete;

    // The lines so far, without ALSA's source-file prefix.
    std::vector<std::string> Lines() const;
};

}  // namespace engine
