// Target checks and the launch of the opener: web addresses through SDL_OpenURL, files through
// xdg-open by posix_spawnp. Neither goes through a shell, and the target is one argument, so no text of
// it can become a command, an option (addresses and absolute paths never start with '-') or a second
// argument.
#include "runtime/engine/device/SystemBrowser.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/core/MainThreadQueue.h"
#include "runtime/engine/device/AsciiText.h"

// Turns a requested target into an accepted or rejected OpenTarget and passes accepted ones to an
// opener. Check routes the text by whether it starts like a scheme, and a refusal comes back as a
// Problem that Open logs. Open prefers the opener kept in ReplacedOpener, which SetOpener writes,
// over the system's. A started xdg-open is a child process that CollectLater reaps from the
// main-thread queue, so that queue has to keep running after Open returns. The child gets this
// process's environment through environ.
extern char** environ;

namespace engine {
namespace {

// Counted in bytes over the whole address, scheme included; exactly 8192 still passes.
constexpr std::size_t kMaxAddressLength = 8192;

OpenTarget Reject(std::string problem) {
    OpenTarget target;
    target.Problem = std::move(problem);
    return target;
}

// A scheme is letters, digits, '+', '-' or '.' after a first letter, ended by ':'.
bool HasScheme(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == 0 || colon == std::string_view::npos) return false;
    // Any other character before the first ':' makes the text a path: "/tmp/a:b" fails at its
    // leading '/'. A relative name such as "a:b" does count as having a scheme, and CheckAddress
    // then refuses it.
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = AsciiLower(text[i]);
        const bool letter = c >= 'a' && c <= 'z';
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
    }
    return true;
}

OpenTarget CheckAddress(std::string_view address) {
    std::size_t schemeLength = 0;
    if (StartsWithIgnoringAsciiCase(address, "https://")) schemeLength = 8;
    else if (StartsWithIgnoringAsciiCase(address, "http://")) schemeLength = 7;
    else return Reject("only http and https addresses are opened");
    if (address.size() > kMaxAddressLength) return Reject("the address is too long");
    // The cast matters where char is signed: the bytes of UTF-8 text above 0x7f would be negative
    // there and be refused as control characters.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return Reject("the address holds a space or a control character");
    const std::string_view rest = address.substr(schemeLength);
    if (rest.substr(0, rest.find_first_of("/?#")).empty()) return Reject("the address has no host");
    OpenTarget target;
    target.Kind = OpenTargetKind::WebAddress;
    target.Argument = std::string(address);
    return target;
}

OpenTarget CheckFile(std::string_view path) {
    std::error_code error;
    const std::filesystem::path file(path);
    // With the error_code overload a missing or unreadable path gives false instead of throwing.
    // Links are followed, so a link to a regular file is accepted.
    if (!std::filesystem::is_regular_file(file, error)) return Reject("no such file");
    // Makes the path absolute and resolves links, so Argument starts with '/' and may name another
    // file name than the one requested. It can still fail if the file disappears after the check
    // above.
    const std::filesystem::path absolute = std::filesystem::canonical(file, error);
    if (error) return Reject("the file's path cannot be resolved");
    OpenTarget target;
    target.Kind = OpenTargetKind::LocalFile;
    target.Argument = absolute.string();
    return target;
}

// Collects the opener's exit without blocking: looks once per frame until it has ended.
void CollectLater(pid_t pid, std::string target) {
    // The lambda is mutable so that the target text can be moved on into the next post while the
    // child is still running.
    MainThreadQueue::Main().Post([pid, target = std::move(target)]() mutable {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == 0) {
            CollectLater(pid, std::move(target));
            return;
        }
        if (done < 0) return;  // already collected elsewhere: nothing to report
        // A child ended by a signal has no exit code and is logged as -1.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Log::Error("opening '" + target + "' failed: xdg-open ended with status " +
                       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    });
}

SystemBrowser::Opener& ReplacedOpener() {
    // Built on first use, so SetOpener also works from another file's static initialisation.
    static SystemBrowser::Opener opener;
    return opener;
}

bool OpenAddress(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("opening '" + address + "' failed: " + SDL_GetError());
        return false;
    }
    return true;
}

bool OpenFile(const std::string& path) {
    // argv takes pointers to writable characters, hence the local copies; they have to live until
    // posix_spawnp returns.
    std::string program = "xdg-open";
    std::string argument = path;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value, not errno, which is why strerror gets result below.
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        Log::Error("opening '" + path + "' failed: xdg-open cannot start (" + std::strerror(result) + ")");
        return false;
    }
    CollectLater(pid, path);
    return true;
}

}  // namespace

void SystemBrowser::SetOpener(Opener opener) { ReplacedOpener() = std::move(opener); }

OpenTarget SystemBrowser::Check(std::string_view target) {
    if (target.empty()) return Reject("nothing to open");
    // The openers receive C strings, which end at the first zero byte, so what is opened would
    // differ from what was checked.
    if (target.find('\0') != std::string_view::npos) return Reject("the target holds a zero byte");
    return HasScheme(target) ? CheckAddress(target) : CheckFile(target);
}

bool SystemBrowser::Open(std::string_view requested) {
    const OpenTarget target = Check(requested);
    if (!target.IsAccepted()) {
        Log::Error("not opening '" + std::string(requested) + "': " + target.Problem);
        return false;
    }
    // A replacement sees accepted targets only, after the same checks, and its result becomes the
    // result of Open.
    if (const Opener& replaced = ReplacedOpener()) return replaced(target);
    return target.Kind == OpenTargetKind::WebAddress ? OpenAddress(target.Argument) : OpenFile(target.Argument);
}

}  // namespace engine
