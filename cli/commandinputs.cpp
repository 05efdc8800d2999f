/*
 * Takes the identity of each input with stat as it is added, then compares the output's identity
 * with those noted. Inputs therefore have to be added before refusalFor is asked about an output.
 */
#include "commandinputs.h"

#include <sys/stat.h>

void CommandInputs::add(const std::string& path, std::string what)
{
    struct stat info {};
    // A path that stat cannot resolve is not noted, so it never causes a refusal.
    if (::stat(path.c_str(), &info) == 0)
        inputs_.push_back({path, std::move(what), info.st_dev, info.st_ino});
}

std::string CommandInputs::refusalFor(const std::string& output) const
{
    struct stat info {};
    if (::stat(output.c_str(), &info) != 0)
        return {};
    for (const Input& input : inputs_) {
        if (input.device == info.st_dev && input.inode == info.st_ino)
            return output + ": this is " + input.what + " " + input.path
                + ", which the command reads; nothing was written: give another file to write";
    }
    return {};
}
