// Clipboard text through SDL when it has a video subsystem, else through a process-wide string.
#include "runtime/engine/device/Clipboard.h"

#include <SDL.h>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

std::string& InProcessClipboard() {
    static std::string text;
    return text;
}

bool SystemClipboardAvailable() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool Clipboard::SetText(std::string_view text) {
    if (!SystemClipboardAvailable()) {
        InProcessClipboard().assign(text);
        return true;
    }
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Error(std::string("clipboard refused the text: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string Clipboard::GetText() {
    if (!SystemClipboardAvailable()) return InProcessClipboard();
    char* text = SDL_GetClipboardText();  // never null; empty when there is none or on failure
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

}  // namespace engine
