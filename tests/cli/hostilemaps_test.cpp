// The hostile maps read by the real `tolvek-cli import-tmx` in a child process held to a
// time and an address-space limit: its peak memory must stay within four times the
// files' size beside the memory of the cells it gives.
#include "hostilemaps.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::size_t mebi = std::size_t(1) << 20;

struct ChildRun {
    // The exit status, or the signal that stopped the child, negated.
    int status = -1;
    std::size_t peakBytes = 0;
};

// Runs import-tmx on `map` in a child held to 30 s of processor time and 2 GB of
// address space.
ChildRun importInChild(const std::string& map, const std::string& out)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit seconds{30, 30};
        const rlimit addressSpace{2048 * mebi, 2048 * mebi};
        ::setrlimit(RLIMIT_CPU, &seconds);
        ::setrlimit(RLIMIT_AS, &addressSpace);
        std::freopen("/dev/null", "w", stderr);
        ::execl(CLI_PROGRAM, CLI_PROGRAM, "import-tmx", map.c_str(), out.c_str(), "--empty-as-zero", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) == child) {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        run.peakBytes = std::size_t(usage.ru_maxrss) * 1024;
    }
    return run;
}

} // namespace

TEST(HostileMaps, AreReadInBoundedMemoryAndTime)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit, and its own memory would weigh on "
                    "every peak";
#endif
    TempFolder folder;
    writeBytes(folder.file("small.tmx"), ordinaryMap().map);
    const ChildRun small = importInChild(folder.file("small.tmx"), folder.file("small.map"));
    ASSERT_EQ(small.status, 0);
    for (const HostileMap& c : hostileMaps()) {
        const HostileFiles files = c.files();
        const std::string map = folder.file(c.fileName);
        writeBytes(map, files.map);
        if (!files.tileset.empty())
            writeBytes(folder.file("t.tsx"), files.tileset);
        const std::size_t bytes = files.map.size() + files.tileset.size();
        ASSERT_LE(bytes, 64 * mebi) << c.name;
        const ChildRun run = importInChild(map, folder.file("out.map"));
        // A refusal is an ordinary failure, whatever its status: neither a signal nor a failed start.
        if (files.cells)
            EXPECT_EQ(run.status, 0) << c.name;
        else
            EXPECT_TRUE(run.status > 0 && run.status != 127) << c.name << ": status " << run.status;
        EXPECT_LE(run.peakBytes, small.peakBytes + hostileMemoryBound(files))
            << c.name << ": " << (run.peakBytes >> 20) << " MB at peak for " << (bytes >> 20) << " MB of files";
        std::filesystem::remove(map);
    }
}
