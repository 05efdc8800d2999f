#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The arguments of one command: its positional arguments, its --name value options and
// its --name flags.
struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::set<std::string> flags;
    bool help = false;
    std::string error;

    // Splits `arguments`; options not in `known` nor flags in `knownFlags` are an error.
    static CommandLine parse(const std::vector<std::string>& arguments, const std::vector<std::string>& known,
        const std::vector<std::string>& knownFlags = {});

    // An option's whole-number value within lowest..highest, the fallback when absent;
    // nothing, with `error` set, when it is not such a number.
    std::optional<int> number(const std::string& name, int fallback, int lowest, int highest);
};
