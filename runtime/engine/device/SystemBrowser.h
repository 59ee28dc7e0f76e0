// Opening a web address or a local page in the user's browser, like a phone hands a link to the
// system. Only http and https addresses and existing local files go out; nothing goes through a shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class OpenTargetKind { Rejected, WebAddress, LocalFile };

struct OpenTarget {
    OpenTargetKind Kind = OpenTargetKind::Rejected;
    // What the opener receives as its one argument: the address as given, or the file's absolute path.
    std::string Argument;
    // Why a rejected target was refused, for the log.
    std::string Problem;

    bool IsAccepted() const { return Kind != OpenTargetKind::Rejected; }
};

class SystemBrowser {
public:
    // Accepts "http://host..." and "https://host..." (scheme in any case, a host, no spaces or
    // control characters) and paths of existing regular files; refuses every other scheme
    // ("file:", "javascript:", ...), missing files and folders.
    static OpenTarget Check(std::string_view target);

    // Main thread. Checks the target, then hands it to the opener and returns without waiting: a web
    // address goes to SDL's URL opening, a local file to xdg-open as its single argument (its exit is
    // collected on later frames through the main-thread queue and a failure logged there). False
    // (logged) when the target is refused or the opener cannot start.
    static bool Open(std::string_view target);

    // Where accepted targets go instead of the system's opener (tests catch them here); empty restores
    // the system's. Reset with the process state.
    using Opener = std::function<bool(const OpenTarget&)>;
    static void SetOpener(Opener opener);
};

}  // namespace engine
