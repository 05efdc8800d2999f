#pragma once

#include <string>
#include <vector>

namespace platform {

// What a window program's command line asks: [--game DIR] [FILE], or --help, or --version.
struct StartOptions {
    enum class Action { run, help, version, refuse };
    enum class Fault { none, unknownOption, missingFolder, secondFile };

    Action action = Action::run;
    std::string gameFolder; // empty when --game is not given
    std::string file; // empty when no file is given
    Fault fault = Fault::none;
    std::string faultArgument; // the argument refused
};

// Reads the arguments after the program's name. --help or --version anywhere before "--"
// wins over everything else, so that they are answered before any window is needed.
StartOptions readStartOptions(const std::vector<std::string>& arguments);
// The same, of main's arguments.
StartOptions readStartOptions(int argc, char* argv[]);

// The texts a program answers its command line with, in its own language.
// The fault texts hold %1 where the refused argument goes.
struct StartTexts {
    std::string help;
    std::string version;
    std::string unknownOption;
    std::string missingFolder;
    std::string secondFile;
    std::string tryHelp;
};

// Prints the help or the version on standard output, or the fault on standard error.
// Returns the exit status: 0 for help and version, 2 for a refused command line.
int answerStartOptions(const StartOptions& options, const StartTexts& texts);

} // namespace platform
