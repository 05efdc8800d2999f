#pragma once

#include <string>
#include <vector>

// What a program run by runProgram did.
struct ProgramRun {
    bool started = false;
    int status = -1; // the exit status; -1 when it did not exit by itself
    std::string output; // its standard output
};

// Runs a program with an argument list, found on PATH, never through a shell; its
// standard input is empty and its standard error the command's own.
ProgramRun runProgram(const std::vector<std::string>& arguments);
