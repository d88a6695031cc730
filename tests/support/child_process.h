// Runs a program the way a user would, with its output captured, for tests
// of the command line.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    // Starts `args` (args[0] is looked up on the PATH). `environment` entries
    // ("NAME=value") replace ours of the same name.
    explicit ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads until `text` appears on stderr; false when the program closed it first.
    bool waitForError(const std::string& text);

    void sendSignal(int signal);

    // Reads the rest of both outputs and waits: the exit status, or 128 + the
    // signal that ended it.
    int finish();

    std::string out;
    std::string err;

private:
    // Reads whatever is ready; false once both outputs are closed.
    bool readSome();

    pid_t pid = 0;
    int outFd = -1;
    int errFd = -1;
};

// Runs a program to its end.
struct ProgramRun {
    int status;
    std::string out;
    std::string err;
};
ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
