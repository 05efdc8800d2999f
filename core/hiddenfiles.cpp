/*
 * Builds hidden names that carry a process tag and a kind, and reads both back from a folder's
 * listing. The name alone tells who made a file and what it holds, so the building and the parsing
 * must agree on its form. The cleanup at the end chooses what to delete by that parse.
 */
#include "hiddenfiles.h"

#include "processidentity.h"

#include <array>
#include <dirent.h>
#include <unistd.h>

namespace core {
namespace {

// Indexed by HiddenKind, so the order must be that of the enum.
constexpr std::array<std::string_view, 4> kindNames = {"new", "old", "pending", "done"};

} // namespace

std::string hiddenNameFor(std::string_view name, HiddenKind kind)
{
    // Room for the suffix within the 255 bytes a name may have.
    constexpr std::size_t longestName = 160;
    return "." + std::string(name.substr(0, longestName)) + "." + uniqueProcessTag() + "." + std::string(kindNames[std::size_t(kind)]);
}

std::string withKind(std::string_view hiddenName, HiddenKind kind)
{
    // Keeps everything up to the last dot: ".a.7-90-1.new" becomes ".a.7-90-1.old" for oldContent.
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
        // A second dot must follow the leading one, so ".profile" is skipped and kindDot - 1 below
        // cannot wrap.
        if (name.size() < 2 || name.front() != '.' || kindDot == 0 || kindDot == std::string_view::npos)
            continue;
        // The tag lies between the last two dots, so a file's own name may hold dots too.
        const std::size_t identityDot = name.rfind('.', kindDot - 1);
        std::size_t kind = 0;
        while (kind < kindNames.size() && name.substr(kindDot + 1) != kindNames[kind])
            ++kind;
        if (kind == kindNames.size() || identityDot == 0 || identityDot == std::string_view::npos)
            continue;
        const auto process = processOfTag(name.substr(identityDot + 1, kindDot - identityDot - 1));
        if (!process)
            continue;
        const bool ours = *process == ownProcess();
        // Both flags are false for a file of another process that has not ended.
        found.push_back({std::string(name), HiddenKind(kind), ours, !ours && processEnded(*process)});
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
