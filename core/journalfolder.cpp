/*
 * Names journals after the process that writes them and finds those in a folder by whether that
 * process still runs. newJournalPath and writerOf must agree on the form of a name: one builds it,
 * the other takes the process back out. journalsOf lists the folder for both searches, and
 * setJournalAside moves a file one level down, where that listing does not reach.
 */
#include "journalfolder.h"

#include "newfile.h"
#include "processidentity.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <optional>
#include <sys/stat.h>

namespace core {
namespace {

constexpr std::string_view journalSuffix = ".journal";
constexpr const char* asideFolder = "set-aside";

// The process that writes the journal of that name; nothing for another name.
std::optional<ProcessIdentity> writerOf(std::string_view name)
{
    if (!name.ends_with(journalSuffix))
        return std::nullopt;
    name.remove_suffix(journalSuffix.size());
    // The first dash ends the kind, so a kind must hold no dash itself: "map-812-5-0" gives the
    // tag "812-5-0". An empty kind is refused.
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos)
        return std::nullopt;
    return processOfTag(name.substr(dash + 1));
}

// The journals in `folder` whose writer `takes`.
template <class Takes>
std::vector<JournalFile> journalsOf(const std::string& folder, Takes takes)
{
    std::vector<JournalFile> found;
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return found;
    while (const dirent* entry = ::readdir(listing)) {
        const auto writer = writerOf(entry->d_name);
        if (!writer || !takes(*writer))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        // A file gone since it was listed fails stat and is passed over, as is a directory with a
        // journal's name.
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        found.push_back({path, std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec});
    }
    ::closedir(listing);
    return found;
}

} // namespace

std::string newJournalPath(const std::string& folder, std::string_view kind)
{
    return folder + "/" + std::string(kind) + "-" + uniqueProcessTag() + std::string(journalSuffix);
}

std::vector<JournalFile> abandonedJournals(const std::string& folder)
{
    std::vector<JournalFile> found = journalsOf(folder, [](const ProcessIdentity& writer) { return processEnded(writer); });
    std::sort(found.begin(), found.end(), [](const JournalFile& a, const JournalFile& b) { return a.modifiedNs > b.modifiedNs; });
    return found;
}

std::vector<JournalFile> othersLiveJournals(const std::string& folder)
{
    const ProcessIdentity self = ownProcess();
    // This process's own journals are left out by pid alone, and the result keeps the order of the
    // listing.
    return journalsOf(folder, [&](const ProcessIdentity& writer) { return writer.pid != self.pid && !processEnded(writer); });
}

std::variant<std::string, FileError> setJournalAside(const std::string& path)
{
    const std::string aside = folderOf(path) + "/" + asideFolder;
    // The folder may be there from an earlier call, so EEXIST is no failure.
    if (::mkdir(aside.c_str(), 0700) != 0 && errno != EEXIST)
        return FileError{aside, std::error_code(errno, std::generic_category())};
    const std::string target = aside + "/" + nameOf(path);
    if (std::rename(path.c_str(), target.c_str()) != 0)
        return FileError{path, std::error_code(errno, std::generic_category())};
    return target;
}

} // namespace core
