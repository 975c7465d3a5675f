/*
 * Starts tarn-cli with posix_spawn and opens its standard streams as file actions, then signals
 * the child and reaps it with a waitpid that does not block. code_ stays -1 until the child is
 * reaped, and no signal is sent unless process_ is positive and code_ still negative.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "support/child_process.hpp"

extern char** environ;

namespace tarn::test {

ChildProcess::ChildProcess(const std::vector<std::string>& args, const std::string& outputFolder,
                           const std::string& inputPath, const std::string& stdoutPath)
    : outPath_(outputFolder + "cli.out"), errPath_(outputFolder + "cli.err") {
    // argv points into `all`, so `all` must outlive the posix_spawn call; argv[0] is the program's
    // path.
    std::vector<std::string> all{TARN_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!inputPath.empty())
        posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    const std::string out = stdoutPath.empty() ? outPath_ : stdoutPath;
    // Each output file is created or cut to empty before the child writes to it.
    for (const auto& [fd, path] : {std::pair{1, out.c_str()}, {2, errPath_.c_str()}})
        posix_spawn_file_actions_addopen(&actions, fd, path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // After a failed spawn process_ stays 0, so finished() reports true and stop() and kill() do
    // nothing.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) process_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    // The wait reaps the killed child, so it does not stay behind as a zombie.
    if (!finished()) kill(), wait();
}

bool ChildProcess::stop() {
    return process_ > 0 && code_ < 0 && ::kill(static_cast<pid_t>(process_), SIGINT) == 0;
}

void ChildProcess::kill() {
    // Never the whole group (0), nor a number the system gave again after the child was reaped.
    if (process_ > 0 && code_ < 0) ::kill(static_cast<pid_t>(process_), SIGKILL);
}

bool ChildProcess::finished() {
    int status = 0;
    if (process_ <= 0 || code_ >= 0) return true;
    if (::waitpid(static_cast<pid_t>(process_), &status, WNOHANG) != process_) return false;
    // A child ended by SIGKILL (9) gets 128 + 9 = 137, the value of kKilledExitCode.
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

}  // namespace tarn::test
