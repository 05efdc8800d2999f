/*
 * Runs the work in a forked child, which sends its growth in resident memory back through a pipe.
 */
#include "childpeak.h"

#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A line of /proc/self/status, in bytes.
std::size_t statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    // The value is in kB, as in "VmRSS:  2048 kB"; stoull skips the blanks and stops at the unit,
    // giving 2097152 bytes.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stoull(line.substr(field.size() + 1)) * 1024;
    return 0;
}

} // namespace

std::size_t peakOf(const std::function<void()>& work)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        // What the parent's heap holds free would otherwise be taken again unseen.
        ::malloc_trim(0);
        // Resets VmHWM to the present resident size; otherwise it could still count the pages just
        // trimmed.
        std::ofstream("/proc/self/clear_refs") << "5";
        const std::size_t before = statusBytes("VmRSS");
        work();
        const std::size_t peak = statusBytes("VmHWM") - before;
        ::write(pipe[1], &peak, sizeof peak);
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::size_t peak = 0;
    // A child that dies before writing gives end of file here, since the parent's write end is
    // closed.
    if (::read(pipe[0], &peak, sizeof peak) != sizeof peak)
        peak = 0;
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    return peak;
}
