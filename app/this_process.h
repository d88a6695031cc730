// What the system gives this process: its command line, its id and the
// terminal (on Windows the console) it writes to.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The command line as UTF-8 text, first thing in main. On Windows the program
// is built for the desktop, so a double-click opens no console; started from
// a console, its output joins that one, unless it goes to a file or pipe.
class CommandLine {
public:
    CommandLine(int argc, char** argv);
    int count() const { return static_cast<int>(arguments.size()); }
    char** values() { return pointers.data(); }

private:
    void pointAtArguments()
    {
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
    }

    std::vector<std::string> arguments;
    std::vector<char*> pointers; // into arguments, then nullptr, as main's argv
};

// The program's name in messages and "Try ... --help", from main's first
// argument: as the user typed it (build/demo, stillbloom). Windows hands over
// the program's full path instead, so there it is the file's name without
// ".exe", the command a console user types.
std::string commandName(const char* firstArgument);

// Whether `stream` goes to a terminal, where a progress bar can redraw itself.
bool writesToTerminal(std::FILE* stream);

// Characters per line of the terminal `stream` goes to; 0 when it does not say.
int terminalColumns(std::FILE* stream);

// Tells this process's files from another one's.
unsigned long processId();

// Folder of the running program.
std::filesystem::path programDirectory();
