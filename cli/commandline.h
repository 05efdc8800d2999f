#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// The arguments of one command: its positional arguments and its --name value options.
struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    bool help = false;
    std::string error;

    // Splits `arguments`; options not in `known` are an error.
    static CommandLine parse(const std::vector<std::string>& arguments, const std::vector<std::string>& known);

    // An option's whole-number value within lowest..highest, the fallback when absent;
    // nothing, with `error` set, when it is not such a number.
    std::optional<int> number(const std::string& name, int fallback, int lowest, int highest);
};
