/*
 * Splits a command's arguments in one pass and converts option values to numbers on request. Both
 * report through the error field, so a command has to call number before it tests that field.
 */
#include "commandline.h"

#include "wholenumber.h"

#include <algorithm>

CommandLine CommandLine::parse(const std::vector<std::string>& arguments, const std::vector<std::string>& known,
    const std::vector<std::string>& knownFlags, const std::map<std::string, std::string>& aliases)
{
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (argument.starts_with("--")) {
            // The alias is resolved first, so "--game DIR" is stored under "data"; messages still
            // quote the option as typed.
            const auto alias = aliases.find(argument.substr(2));
            const std::string name = alias != aliases.end() ? alias->second : argument.substr(2);
            if (std::find(knownFlags.begin(), knownFlags.end(), name) != knownFlags.end()) {
                line.flags.insert(name);
                continue;
            }
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                line.error = "unknown option " + argument;
                return line;
            }
            if (i + 1 == arguments.size()) {
                line.error = "option " + argument + " needs a value";
                return line;
            }
            // The next argument is taken whatever it looks like: "--png --rows" stores "--rows" as
            // the value. A repeated option keeps its last value.
            line.options[name] = arguments[++i];
        } else {
            line.positional.push_back(argument);
        }
    }
    return line;
}

// The fallback is returned without a range check. With 1 to 64, "64" is accepted, while "65" and
// "abc" set the error.
std::optional<int> CommandLine::number(const std::string& name, int fallback, int lowest, int highest)
{
    const auto found = options.find(name);
    if (found == options.end())
        return fallback;
    const auto value = core::wholeNumber<int>(found->second);
    if (!value || *value < lowest || *value > highest) {
        error = "--" + name + " must be a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
        return std::nullopt;
    }
    return value;
}
