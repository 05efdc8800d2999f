#include "hiddenfiles.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace core {
namespace {

constexpr std::array<std::string_view, 4> kindNames = {"new", "old", "pending", "done"};

// How long after the system's start a process began, in clock ticks: with the pid, it
// tells a process apart from a later one given the same pid.
std::optional<unsigned long long> startTimeOf(pid_t pid)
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
    // The command name in parentheses may hold blanks; the start time is the 20th
    // field after it.
    std::size_t at = stat.rfind(')');
    for (int field = 0; field < 20 && at != std::string_view::npos; ++field)
        at = stat.find(' ', at + 1);
    if (at == std::string_view::npos)
        return std::nullopt;
    unsigned long long start = 0;
    if (std::from_chars(stat.data() + at + 1, stat.data() + stat.size(), start).ec != std::errc())
        return std::nullopt;
    return start;
}

struct ProcessIdentity {
    pid_t pid = 0;
    unsigned long long start = 0;
};

// Found again after a fork, whose child is another process.
ProcessIdentity ownIdentity()
{
    static std::mutex mutex;
    static ProcessIdentity identity;
    const std::lock_guard lock(mutex);
    if (identity.pid != ::getpid())
        identity = {::getpid(), startTimeOf(::getpid()).value_or(0)};
    return identity;
}

bool processGone(pid_t pid, unsigned long long start)
{
    if (pid == ownIdentity().pid)
        return start != ownIdentity().start;
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    const auto now = startTimeOf(pid);
    return now && start != 0 && *now != start;
}

template<typename Number>
bool readNumber(std::string_view& text, Number& number)
{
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

// The pid and start time of "<pid>-<start time>-<serial>".
bool readIdentity(std::string_view text, pid_t& pid, unsigned long long& start)
{
    unsigned long long serial = 0;
    return readNumber(text, pid) && pid > 0 && skipDash(text) && readNumber(text, start) && skipDash(text)
        && readNumber(text, serial) && text.empty();
}

} // namespace

std::string hiddenNameFor(std::string_view name, HiddenKind kind)
{
    static std::atomic<unsigned long long> serial{0};
    // Room for the suffix within the 255 bytes a name may have.
    constexpr std::size_t longestName = 160;
    const ProcessIdentity self = ownIdentity();
    return "." + std::string(name.substr(0, longestName)) + "." + std::to_string(self.pid) + "-"
        + std::to_string(self.start) + "-" + std::to_string(++serial) + "." + std::string(kindNames[std::size_t(kind)]);
}

std::string withKind(std::string_view hiddenName, HiddenKind kind)
{
    return std::string(hiddenName.substr(0, hiddenName.rfind('.') + 1)) + std::string(kindNames[std::size_t(kind)]);
}

std::vector<HiddenFile> hiddenFilesIn(const std::string& folder)
{
    std::vector<HiddenFile> found;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return found;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        const std::size_t kindDot = name.rfind('.');
        if (name.size() < 2 || name.front() != '.' || kindDot == 0 || kindDot == std::string_view::npos)
            continue;
        const std::size_t identityDot = name.rfind('.', kindDot - 1);
        std::size_t kind = 0;
        while (kind < kindNames.size() && name.substr(kindDot + 1) != kindNames[kind])
            ++kind;
        if (kind == kindNames.size() || identityDot == 0 || identityDot == std::string_view::npos)
            continue;
        pid_t pid = 0;
        unsigned long long start = 0;
        if (!readIdentity(name.substr(identityDot + 1, kindDot - identityDot - 1), pid, start))
            continue;
        const bool ours = pid == ownIdentity().pid && start == ownIdentity().start;
        found.push_back({std::string(name), HiddenKind(kind), ours, !ours && processGone(pid, start)});
    }
    ::closedir(listing);
    return found;
}

void removeLeftoverNewContents(const std::string& folder)
{
    for (const HiddenFile& file : hiddenFilesIn(folder))
        if (file.kind == HiddenKind::newContent && file.processGone)
            ::unlink((folder + "/" + file.name).c_str());
}

} // namespace core
