#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The files a command reads, so that its output never replaces one of them: a file is
// known by its device and inode, which its links share.
class CommandInputs {
public:
    // Notes the input at `path`, described as `what` ("the terrain file").
    void add(const std::string& path, std::string what);

    // Why `output` must not be written: it is one of the inputs, by any name. Empty when
    // it is none of them, also when it does not exist yet.
    std::string refusalFor(const std::string& output) const;

private:
    struct Input {
        std::string path;
        std::string what;
        dev_t device;
        ino_t inode;
    };
    std::vector<Input> inputs_;
};
