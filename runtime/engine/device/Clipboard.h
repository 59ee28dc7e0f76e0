// The system clipboard for text: SDL's once video is up, else a clipboard inside the process
// (headless runs and tests), so that copy then paste works everywhere.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    // Main thread. False (logged) when the system clipboard refused the text.
    static bool SetText(std::string_view text);
    // Empty when the clipboard holds no text.
    static std::string GetText();
};

}  // namespace engine
