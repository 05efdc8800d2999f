/*
 * Tells processes apart by pid and start time, since a pid alone may be given again once its
 * process has ended. The start time comes from /proc, and a process's own identity is read once
 * and kept until a fork changes the pid. That identity and a serial number make up a tag; parsed
 * back, the tag yields the identity to test for having ended.
 */
#include "processidentity.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace core {
namespace {

// What /proc tells of a running process: its state letter and its start time.
struct ProcessStat {
    char state = 0;
    unsigned long long start = 0;
};

std::optional<ProcessStat> statOf(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[1024];
    const ssize_t length = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (length <= 0)
        return std::nullopt;
    const std::string_view stat(buffer, std::size_t(length));
    // The command name in parentheses may hold blanks; the state is the field after
    // it, the start time the 20th.
    std::size_t at = stat.rfind(')');
    if (at == std::string_view::npos || at + 2 >= stat.size())
        return std::nullopt;
    ProcessStat process;
    process.state = stat[at + 2];
    // The first blank found stands before the state, field 3 of the line, so the 20th stands
    // before field 22, the start time.
    for (int field = 0; field < 20 && at != std::string_view::npos; ++field)
        at = stat.find(' ', at + 1);
    if (at == std::string_view::npos)
        return std::nullopt;
    if (std::from_chars(stat.data() + at + 1, stat.data() + stat.size(), process.start).ec != std::errc())
        return std::nullopt;
    return process;
}

template<typename Number>
bool readNumber(std::string_view& text, Number& number)
{
    // On failure, which includes a number too large for its type, the text stays as it was.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc())
        return false;
    text.remove_prefix(std::size_t(end - text.data()));
    return true;
}

bool skipDash(std::string_view& text)
{
    if (!text.starts_with('-'))
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

ProcessIdentity ownProcess()
{
    static std::mutex mutex;
    static ProcessIdentity identity;
    const std::lock_guard lock(mutex);
    // After a fork the child inherits the parent's identity here, and the differing pid makes it
    // read its own.
    if (identity.pid != ::getpid())
        identity = {::getpid(), statOf(::getpid()).value_or(ProcessStat()).start};
    return identity;
}

bool processEnded(const ProcessIdentity& process)
{
    const ProcessIdentity self = ownProcess();
    if (process.pid == self.pid)
        return process.start != self.start;
    // Signal 0 only asks whether the pid exists. Another error, such as EPERM for another user's
    // process, means that it does.
    if (::kill(process.pid, 0) != 0 && errno == ESRCH)
        return true;
    // A killed process stays a zombie until its parent reaps it, which may take a while:
    // it has ended all the same.
    const auto now = statOf(process.pid);
    if (now && (now->state == 'Z' || now->state == 'X'))
        return true;
    // Without a recorded start or a readable stat, the process counts as still running.
    return now && process.start != 0 && now->start != process.start;
}

std::string uniqueProcessTag()
{
    static std::atomic<unsigned long long> serial{0};
    const ProcessIdentity self = ownProcess();
    return std::to_string(self.pid) + "-" + std::to_string(self.start) + "-" + std::to_string(++serial);
}

std::optional<ProcessIdentity> processOfTag(std::string_view tag)
{
    ProcessIdentity process;
    unsigned long long serial = 0;
    // A pid is signed, so "-5-1-1" would parse without the check that it is above 0.
    if (readNumber(tag, process.pid) && process.pid > 0 && skipDash(tag) && readNumber(tag, process.start) && skipDash(tag)
        && readNumber(tag, serial) && tag.empty())
        return process;
    return std::nullopt;
}

} // namespace core
