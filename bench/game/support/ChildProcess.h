// A child process run from a bench: the game's executable started with its own arguments and extra
// environment, its output read as it comes, its exit status waited for.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Starts `args[0]` (a path) with `args`, this process's environment plus `extraEnvironment`
// ("NAME=value", later ones win over inherited ones of the same name). Every chunk of its output and
// error streams (one pipe, in the order written) goes to `onOutput` as it is read, then the child is
// reaped. Answers its exit code, or -1 when it could not start or did not exit normally.
int RunChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment,
                    const std::function<void(std::string_view chunk)>& onOutput);

}  // namespace bench
