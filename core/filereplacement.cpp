#include "filereplacement.h"

#include "fileio.h"
#include "filesystemcalls.h"
#include "hiddenfiles.h"
#include "newfile.h"
#include "replacementrecord.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace core {
namespace {

FileError fileError(const std::string& path, int code)
{
    return FileError{path, std::error_code(code, std::generic_category())};
}

// The records of this process's replacements that are running, which a recovery on
// another thread must leave alone.
class RunningReplacements {
public:
    void add(const std::string& name)
    {
        const std::lock_guard lock(mutex_);
        names_.insert(name);
    }
    void remove(const std::string& name)
    {
        const std::lock_guard lock(mutex_);
        names_.erase(name);
    }
    bool contains(const std::string& name)
    {
        const std::lock_guard lock(mutex_);
        return names_.contains(name);
    }

private:
    std::mutex mutex_;
    std::set<std::string> names_;
};

RunningReplacements& running()
{
    static RunningReplacements replacements;
    return replacements;
}

std::vector<std::string> foldersOf(const std::vector<ReplacedFile>& files)
{
    std::vector<std::string> folders;
    for (const ReplacedFile& file : files)
        if (std::find(folders.begin(), folders.end(), folderOf(file.target)) == folders.end())
            folders.push_back(folderOf(file.target));
    return folders;
}

std::optional<FileError> syncFolders(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders)
        if (auto error = syncFolder(folder, folder))
            return error;
    return std::nullopt;
}

bool sameFile(const std::string& one, const std::string& other)
{
    struct stat first {};
    struct stat second {};
    return ::lstat(one.c_str(), &first) == 0 && ::lstat(other.c_str(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

// What putting back the old files left: those that still hold their new content, and why.
struct PutBack {
    std::vector<std::size_t> notPutBack;
    std::optional<FileError> error;
};

// Gives each file its old content again, or removes it when it did not exist. It may
// run again after it was interrupted: a file whose old content has no second name any
// more was put back already, or never replaced.
PutBack putBack(const std::vector<ReplacedFile>& files)
{
    PutBack result;
    const auto failed = [&](std::size_t index, const std::string& path) {
        if (!result.error)
            result.error = fileError(path, errno);
        result.notPutBack.push_back(index);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ReplacedFile& file = files[i];
        if (file.backup.empty()) {
            if (::unlink(file.target.c_str()) != 0 && errno != ENOENT)
                failed(i, file.target);
            continue;
        }
        struct stat backup {};
        if (::lstat(file.backup.c_str(), &backup) != 0) {
            if (errno != ENOENT)
                failed(i, file.backup);
            continue;
        }
        // While the old content is still the target, renaming its second name over it
        // would do nothing.
        if (!sameFile(file.backup, file.target) && fileSystemCalls().rename(file.backup.c_str(), file.target.c_str()) != 0) {
            failed(i, file.target);
            continue;
        }
        ::unlink(file.backup.c_str());
    }
    for (const ReplacedFile& file : files)
        ::unlink(file.staged.c_str());
    if (auto error = syncFolders(foldersOf(files)); error && !result.error)
        result.error = error;
    return result;
}

// Ends a replacement whose every new file took its place: the old contents go, then
// the record, which stays while an old content could not be removed.
void removeOldContents(const std::vector<ReplacedFile>& files, const std::string& recordPath)
{
    bool removed = true;
    for (const ReplacedFile& file : files) {
        if (!file.backup.empty() && ::unlink(file.backup.c_str()) != 0 && errno != ENOENT)
            removed = false;
        ::unlink(file.staged.c_str());
    }
    if (removed)
        ::unlink(recordPath.c_str());
}

std::optional<ReplacementFailure> recoverRecord(const std::string& folder, const HiddenFile& record)
{
    const std::string path = folder + "/" + record.name;
    std::string bytes;
    if (auto error = readWholeFile(path, bytes))
        return ReplacementFailure{*error, {}, std::nullopt};
    const auto files = parseReplacementRecord(bytes, folder);
    if (!files)
        return ReplacementFailure{fileError(path, EIO), {}, std::nullopt};
    if (record.kind == HiddenKind::replacementDone) {
        removeOldContents(*files, path);
        return std::nullopt;
    }
    const PutBack back = putBack(*files);
    if (back.error) {
        ReplacementFailure failure{*back.error, {}, back.error};
        for (const std::size_t index : back.notPutBack)
            failure.replaced.push_back((*files)[index].target);
        return failure;
    }
    if (::unlink(path.c_str()) != 0)
        return ReplacementFailure{fileError(path, errno), {}, std::nullopt};
    // A record that came back after a power cut would remove files made since.
    if (auto error = syncFolder(folder, path))
        return ReplacementFailure{*error, {}, std::nullopt};
    return std::nullopt;
}

// The record of a replacement, and this process's mark that the replacement runs.
class RecordedReplacement {
public:
    explicit RecordedReplacement(const std::string& folder)
        : folder_(folder)
        , name_(hiddenNameFor("replacement", HiddenKind::replacement))
    {
        running().add(name_);
    }
    ~RecordedReplacement() { running().remove(name_); }
    RecordedReplacement(const RecordedReplacement&) = delete;
    RecordedReplacement& operator=(const RecordedReplacement&) = delete;

    std::string path() const { return folder_ + "/" + name_; }
    std::string donePath() const { return folder_ + "/" + withKind(name_, HiddenKind::replacementDone); }

    std::optional<FileError> write(const std::vector<ReplacedFile>& files)
    {
        const std::string bytes = formatReplacementRecord(files, folder_);
        const std::string_view pieces[] = {bytes};
        if (auto error = placeNewFile(path(), path(), pieces))
            return error;
        return syncFolder(folder_, path());
    }

    // The moment the replacement is whole: from here on a recovery keeps the new files.
    std::optional<FileError> markDone()
    {
        if (fileSystemCalls().rename(path().c_str(), donePath().c_str()) != 0)
            return fileError(path(), errno);
        // Should the disk not have the mark, a recovery puts the old files back, and
        // the replacement is still all or nothing.
        syncFolder(folder_, donePath());
        return std::nullopt;
    }

    void remove()
    {
        if (::unlink(path().c_str()) == 0)
            syncFolder(folder_, path());
    }

private:
    std::string folder_;
    std::string name_;
};

// One synchronisation of each file system instead of one per file.
std::optional<FileError> syncFileSystems(const std::vector<NewFile>& staged, const std::vector<FileContent>& files)
{
    std::vector<dev_t> synced;
    for (std::size_t i = 0; i < staged.size(); ++i) {
        struct stat info {};
        if (::fstat(staged[i].fd(), &info) != 0)
            return fileError(files[i].path, errno);
        if (std::find(synced.begin(), synced.end(), info.st_dev) != synced.end())
            continue;
        if (::syncfs(staged[i].fd()) != 0)
            return fileError(files[i].path, errno);
        synced.push_back(info.st_dev);
    }
    return std::nullopt;
}

} // namespace

std::optional<ReplacementFailure> recoverInterruptedSaves(const std::string& folder)
{
    for (const HiddenFile& file : hiddenFilesIn(folder)) {
        const bool record = file.kind == HiddenKind::replacement || file.kind == HiddenKind::replacementDone;
        const bool abandoned = file.processGone || (file.ours && !running().contains(withKind(file.name, HiddenKind::replacement)));
        if (record && abandoned)
            if (auto failure = recoverRecord(folder, file))
                return failure;
    }
    removeLeftoverNewContents(folder);
    return std::nullopt;
}

std::optional<ReplacementFailure> writeFilesAtomically(const std::vector<FileContent>& files, const std::atomic<bool>* stop)
{
    if (files.empty())
        return std::nullopt;
    const std::string home = folderOf(files.front().path);
    std::vector<ReplacedFile> replaced(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        replaced[i].target = resolveLinks(files[i].path);
    std::vector<std::string> folders = foldersOf(replaced);
    if (std::find(folders.begin(), folders.end(), home) == folders.end())
        folders.push_back(home);
    for (const std::string& folder : folders)
        if (auto failure = recoverInterruptedSaves(folder))
            return failure;

    const auto failure = [](const FileError& error) { return ReplacementFailure{error, {}, std::nullopt}; };
    std::vector<NewFile> staged(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (auto error = staged[i].prepare(files[i].path, replaced[i].target))
            return failure(*error);
        replaced[i].staged = staged[i].hiddenPath();
        if (staged[i].targetExisted())
            replaced[i].backup = folderOf(replaced[i].target) + "/" + hiddenNameFor(nameOf(replaced[i].target), HiddenKind::oldContent);
    }

    RecordedReplacement record(home);
    if (auto error = record.write(replaced)) {
        record.remove();
        // The record goes to the first file's folder: its failure is that file's.
        return failure({files.front().path, error->code});
    }
    const auto undo = [&](const FileError& error) {
        for (NewFile& file : staged)
            file.discard();
        const PutBack back = putBack(replaced);
        ReplacementFailure undone{error, {}, back.error};
        for (const std::size_t index : back.notPutBack)
            undone.replaced.push_back(files[index].path);
        if (!back.error)
            record.remove();
        return undone;
    };
    // Checked between the steps, which are short but for the synchronisations.
    const auto stopped = [&] { return stop && stop->load(); };
    const FileError cancelled = fileError(files.front().path, ECANCELED);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string_view pieces[] = {files[i].bytes};
        if (stopped())
            return undo(cancelled);
        if (auto error = staged[i].open())
            return undo(*error);
        if (auto error = staged[i].write(pieces))
            return undo(*error);
    }
    if (auto error = syncFileSystems(staged, files))
        return undo(*error);
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!replaced[i].backup.empty() && fileSystemCalls().link(replaced[i].target.c_str(), replaced[i].backup.c_str()) != 0)
            return undo(fileError(files[i].path, errno));
    if (auto error = syncFolders(folders))
        return undo(*error);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (stopped())
            return undo(cancelled);
        if (auto error = staged[i].takeTargetsPlace())
            return undo(*error);
    }
    if (auto error = syncFolders(folders))
        return undo(*error);
    if (stopped())
        return undo(cancelled);
    if (auto error = record.markDone())
        return undo(*error);
    removeOldContents(replaced, record.donePath());
    return std::nullopt;
}

} // namespace core
