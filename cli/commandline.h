#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// --game DIR, as the window programs name the game folder, is --data DIR.
inline const std::map<std::string, std::string> gameFolderAlias = {{"game", "data"}};

// The arguments of one command: its positional arguments, its --name value options and
// its --name flags.
struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    std::set<std::string> flags;
    bool help = false;
    std::string error;

    // Splits `arguments`; options not in `known` nor flags in `knownFlags` are an error.
    // An option named as a key of `aliases` is taken as the option it maps to.
    static CommandLine parse(const std::vector<std::string>& arguments, const std::vector<std::string>& known,
        const std::vector<std::string>& knownFlags = {}, const std::map<std::string, std::string>& aliases = {});

    // An option's whole-number value within lowest..highest, the fallback when absent;
    // nothing, with `error` set, when it is not such a number.
    std::optional<int> number(const std::string& name, int fallback, int lowest, int highest);
};
