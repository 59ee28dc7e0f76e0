// The ALSA error handler: formats a report, then keeps it for the live capture or logs it.
#include "runtime/engine/audio/AlsaMessages.h"

#include <alsa/asoundlib.h>

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

struct Route {
    std::mutex mutex;
    bool capturing = false;
    std::vector<std::string> lines;  // the live capture's
};

Route& TheRoute() {
    static Route route;
    return route;
}

// The report's text and error; ALSA's source position is left out.
void OnAlsaError(const char*, int, const char*, int error, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string line(text);
    if (error != 0) line += std::string(": ") + snd_strerror(error);
    Route& route = TheRoute();
    {
        const std::lock_guard lock(route.mutex);
        if (route.capturing) {
            route.lines.push_back(std::move(line));
            return;
        }
    }
    Log::Warning("ALSA: " + line);
}

}  // namespace

void RouteAlsaMessages() {
    static const bool installed = [] { return snd_lib_error_set_handler(&OnAlsaError) == 0; }();
    (void)installed;
}

AlsaMessageCapture::AlsaMessageCapture() {
    Route& route = TheRoute();
    const std::lock_guard lock(route.mutex);
    assert(!route.capturing && "one ALSA message capture at a time");
    route.capturing = true;
    route.lines.clear();
}

AlsaMessageCapture::~AlsaMessageCapture() {
    Route& route = TheRoute();
    const std::lock_guard lock(route.mutex);
    route.capturing = false;
    route.lines.clear();
}

std::vector<std::string> AlsaMessageCapture::Lines() const {
    Route& route = TheRoute();
    const std::lock_guard lock(route.mutex);
    return route.lines;
}

}  // namespace engine
