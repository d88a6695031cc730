/*
 * Answers questions about the process through POSIX calls and, for the program's folder, Linux's
 * /proc.
 */
#include "app/this_process.h"

#include <sys/ioctl.h>
#include <unistd.h>

CommandLine::CommandLine(int argc, char** argv) : arguments(argv, argv + argc)
{
    // Comes after the strings are complete: adding one later could move them and leave the
    // pointers dangling.
    pointAtArguments();
}

std::string commandName(const char* firstArgument)
{
    return firstArgument;
}

bool writesToTerminal(std::FILE* stream)
{
    return isatty(fileno(stream)) == 1;
}

int terminalColumns(std::FILE* stream)
{
    winsize size{};
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0)
        return size.ws_col;
    return 0;
}

unsigned long processId()
{
    return static_cast<unsigned long>(getpid());
}

std::filesystem::path programDirectory()
{
    // With an error code read_symlink reports failure without throwing, and the current folder
    // stands in.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(".") : program.parent_path();
}
