/*
 * Finds the journals in a folder and renames those of the running process to look like an ended
 * one's.
 */
#include "leftjournals.h"

#include "processidentity.h"

#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> journalsIn(const std::string& folder)
{
    std::vector<std::string> found;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".journal")
                found.push_back(entry.path().string());
    return found;
}

void leaveJournalsAsACrashWould(const std::string& folder)
{
    const core::ProcessIdentity self = core::ownProcess();
    const std::string ours = "-" + std::to_string(self.pid) + "-" + std::to_string(self.start) + "-";
    // With pid 42 and start time 900, "-42-900-" becomes "-42-901-", which no longer matches this
    // process.
    const std::string ended = "-" + std::to_string(self.pid) + "-" + std::to_string(self.start + 1) + "-";
    // The list is complete before the first rename, so renaming cannot disturb the folder walk.
    for (const std::string& journal : journalsIn(folder)) {
        std::string renamed = journal;
        if (const std::size_t at = renamed.rfind(ours); at != std::string::npos)
            fs::rename(journal, renamed.replace(at, ours.size(), ended));
    }
}
