// Image helpers of the UI: sprites, atlases and downloaded pictures cached by path, and the shutdown
// step that lets those caches go.
#pragma once

namespace qk {

class UIUtils {
public:
    // Drops the cached grey material and empties the image caches (sprites, atlases, pending loads and
    // downloaded textures). Main thread.
    static void CleanCache();
};

}  // namespace qk
