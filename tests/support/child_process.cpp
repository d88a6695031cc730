/*
 * Spawns a program with stdout and stderr on two pipes and gathers both into strings. The
 * constructor starts the child, readSome() moves waiting output along, and both waitForError() and
 * finish() are loops around it. Reading the two pipes together keeps the child from blocking on a
 * full one while the parent waits on the other. finish() also reaps the child and zeroes pid,
 * which tells the destructor that nothing is left to kill.
 */
#include "tests/support/child_process.h"

#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // The name keeps its '=', so a change to "PATH=" does not also replace a variable whose
        // name merely begins with PATH.
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const std::string& change : changes)
            replaced = replaced || change.compare(0, name.size(), name) == 0;
        if (!replaced)
            merged.push_back(text);
    }
    merged.insert(merged.end(), changes.begin(), changes.end());
    return merged;
}

// The result points into `texts`, which must outlive it and stay unmodified. The closing null is
// the end mark that argv and envp need.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the pipes' own descriptors out of the program; the copies that dup2
    // makes on stdout and stderr do not inherit the flag.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    std::vector<std::string> argTexts = args;
    std::vector<std::string> envTexts = mergedEnvironment(environment);
    const std::vector<char*> argv = pointers(argTexts);
    const std::vector<char*> envp = pointers(envTexts);
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must go, or the pipes would never report end of file and finish()
    // would wait forever.
    close(outPipe[1]);
    close(errPipe[1]);
    outFd = outPipe[0];
    errFd = errPipe[0];
    if (spawned != 0)
        throw std::runtime_error("cannot run " + args[0] + ": " + std::strerror(spawned));
}

ChildProcess::~ChildProcess()
{
    if (pid) {
        kill(pid, SIGKILL);
        finish();
    }
}

// Blocks until at least one pipe has data or is closed. A closed pipe has descriptor -1, which
// poll ignores.
bool ChildProcess::readSome()
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* targets[2] = {&out, &err};
    int* owners[2] = {&outFd, &errFd};
    if (outFd < 0 && errFd < 0)
        return false;
    poll(fds, 2, -1);
    for (int i = 0; i < 2; ++i) {
        // A hang-up is handled by reading too, since output may still be in the pipe; only a read
        // that returns nothing closes it.
        if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char buffer[65536];
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) {
            targets[i]->append(buffer, static_cast<size_t>(got));
        } else {
            close(fds[i].fd);
            *owners[i] = -1;
        }
    }
    return true;
}

bool ChildProcess::waitForError(const std::string& text)
{
    // The whole of `err` is searched each time, so text split over two reads is still found.
    while (err.find(text) == std::string::npos)
        if (!readSome() || errFd < 0)
            return err.find(text) != std::string::npos;
    return true;
}

// Call it before finish(): afterwards pid is 0, which kill() takes as the caller's own process
// group.
void ChildProcess::sendSignal(int signal)
{
    kill(pid, signal);
}

int ChildProcess::finish()
{
    while (readSome()) {
    }
    int status = 0;
    waitpid(pid, &status, 0);
    pid = 0;
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    ChildProcess child(args, environment);
    const int status = child.finish();
    return {status, std::move(child.out), std::move(child.err)};
}
