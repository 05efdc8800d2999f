/*
 * Turns the command line into StartOptions in two passes and prints the answer to it. The first
 * pass looks only for help and version; the second reads the game folder and the file, and leaves
 * through refused at the first fault. answerStartOptions then picks the text for the action or the
 * fault. Its 0 for a plain run is the same as for help, so a caller has to look at the action to
 * know whether to go on.
 */
#include "startoptions.h"

#include <cstdio>

namespace platform {
namespace {

std::string withArgument(std::string text, const std::string& argument)
{
    // Only the first %1 is replaced, and a text without one is left as it is.
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

StartOptions refused(StartOptions::Fault fault, const std::string& argument)
{
    StartOptions options;
    options.action = StartOptions::Action::refuse;
    options.fault = fault;
    options.faultArgument = argument;
    return options;
}

} // namespace

StartOptions readStartOptions(const std::vector<std::string>& arguments)
{
    // This pass ignores what an argument belongs to: "--game --help" asks for help, while "--
    // --help" names a file.
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h")
            return {.action = StartOptions::Action::help};
        if (argument == "--version")
            return {.action = StartOptions::Action::version};
    }
    StartOptions options;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!onlyFiles && argument == "--") {
            onlyFiles = true;
        } else if (!onlyFiles && argument == "--game") {
            if (i + 1 == arguments.size() || arguments[i + 1].empty())
                return refused(StartOptions::Fault::missingFolder, argument);
            // The increment consumes the folder, so even one that begins with a dash is not read
            // as an option.
            options.gameFolder = arguments[++i];
        } else if (!onlyFiles && argument.starts_with("--game=")) {
            options.gameFolder = argument.substr(7);
            if (options.gameFolder.empty())
                return refused(StartOptions::Fault::missingFolder, argument);
        } else if (!onlyFiles && argument.size() > 1 && argument[0] == '-') {
            // The size test above lets a lone "-" through as a file name.
            return refused(StartOptions::Fault::unknownOption, argument);
        } else if (!options.file.empty()) {
            return refused(StartOptions::Fault::secondFile, argument);
        } else {
            options.file = argument;
        }
    }
    return options;
}

StartOptions readStartOptions(int argc, char* argv[])
{
    return readStartOptions(std::vector<std::string>(argv + 1, argv + argc));
}

int answerStartOptions(const StartOptions& options, const StartTexts& texts)
{
    switch (options.action) {
    case StartOptions::Action::help:
        std::fputs(texts.help.c_str(), stdout);
        return 0;
    case StartOptions::Action::version:
        std::fputs(texts.version.c_str(), stdout);
        return 0;
    case StartOptions::Action::refuse:
        break;
    case StartOptions::Action::run:
        return 0;
    }
    const std::string& fault = options.fault == StartOptions::Fault::unknownOption ? texts.unknownOption
        : options.fault == StartOptions::Fault::missingFolder                      ? texts.missingFolder
                                                                                   : texts.secondFile;
    // tryHelp goes out as it stands, so it has to bring its own line end.
    std::fputs((withArgument(fault, options.faultArgument) + "\n" + texts.tryHelp).c_str(), stderr);
    return 2;
}

} // namespace platform
