// Spawning with posix_spawn and one pipe on the child's output and error streams.
#include "bench/game/support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Builds argument and environment arrays, spawns the child with its output streams on a pipe, then
// drains the pipe on the calling thread until end of file and only then waits for the exit.
// Reading first matters: a child that fills the pipe blocks until someone reads it.
extern char** environ;

namespace bench {
namespace {

// Without an '=', find gives npos and the whole string counts as the name.
std::string_view NameOf(std::string_view assignment) { return assignment.substr(0, assignment.find('=')); }

}  // namespace

int RunChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
                    const std::function<void(std::string_view chunk)>& onOutput) {
    if (args.empty()) return -1;
    // argv needs writable char pointers, so they point into this copy, which must not change
    // before the spawn.
    std::vector<std::string> owned = args;
    std::vector<char*> argv;
    for (std::string& arg : owned) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> extra = extraEnvironment;
    std::vector<char*> envp;
    for (char** inherited = environ; inherited && *inherited; ++inherited) {
        bool replaced = false;
        for (const std::string& assignment : extra) replaced = replaced || NameOf(assignment) == NameOf(*inherited);
        if (!replaced) envp.push_back(*inherited);
    }
    for (std::string& assignment : extra) envp.push_back(assignment.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec drops the child's original pipe ends; the dup2 copies below do not inherit the
    // flag and stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, the read loop would never see end of file.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        if (onOutput) onOutput(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    close(pipeFds[0]);
    int status = 0;
    // A child ended by a signal has no exit code, so it gives -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace bench
