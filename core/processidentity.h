#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace core {

// A process told apart from any later one given the same pid: its pid and how long
// after the system's start it began, in clock ticks (0 when that could not be read).
struct ProcessIdentity {
    pid_t pid = 0;
    unsigned long long start = 0;

    bool operator==(const ProcessIdentity&) const = default;
};

// This process; found again after a fork, whose child is another process.
ProcessIdentity ownProcess();

// Whether the process has ended: no process has its pid, or one that began at another
// time, or it is a zombie that its parent has not reaped yet.
bool processEnded(const ProcessIdentity& process);

// "<pid>-<start time>-<serial>": a tag for a file that no other call of this or any
// other process gives, naming the process that made it.
std::string uniqueProcessTag();
// The process of such a tag; nothing for a text that is none.
std::optional<ProcessIdentity> processOfTag(std::string_view tag);

} // namespace core
