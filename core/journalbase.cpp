/*
 * Ties a journal to one state of a file and later tells whether the file is still in it.
 * baseOfFile records the state; readBaseFile compares it, first by size and time alone, then by a
 * steady read and its hash. The helpers hand failures back through an error parameter, which they
 * set whenever they return nothing.
 */
#include "journalbase.h"

#include "fileio.h"

#include <cerrno>
#include <sys/stat.h>

#include <xxhash.h>

namespace core {
namespace {

std::uint64_t hashOf(std::string_view bytes)
{
    return XXH3_64bits(bytes.data(), bytes.size());
}

struct FileState {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
};

std::optional<FileState> stateOf(const std::string& path, std::optional<FileError>& error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = FileError{path, std::error_code(errno, std::generic_category())};
        return std::nullopt;
    }
    return FileState{std::uint64_t(info.st_size), std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// The file's bytes between two looks at its state that agree, so that the state told
// is the one of the bytes hashed.
std::optional<FileState> readSteadily(const std::string& path, std::string& bytes, std::optional<FileError>& error)
{
    const std::optional<FileState> before = stateOf(path, error);
    if (!before)
        return std::nullopt;
    if ((error = readWholeFile(path, bytes)))
        return std::nullopt;
    const std::optional<FileState> after = stateOf(path, error);
    if (!after)
        return std::nullopt;
    // The byte count catches a read that got more or less than the size both looks agree on.
    if (after->size != before->size || after->modifiedNs != before->modifiedNs || after->size != bytes.size()) {
        error = FileError{path, changedWhileRead()};
        return std::nullopt;
    }
    return after;
}

} // namespace

std::variant<JournalBase, FileError> baseOfFile(JournalBase::Kind kind, const std::string& path)
{
    std::string bytes;
    std::optional<FileError> error;
    const std::optional<FileState> state = readSteadily(path, bytes, error);
    // Every path on which readSteadily returns nothing sets error, so there is a value here; a new
    // path must do the same.
    if (!state)
        return *error;
    return JournalBase{kind, path, state->size, state->modifiedNs, hashOf(bytes), {}};
}

JournalBase baseOfModel(JournalBase::Kind kind, std::string modelBytes)
{
    JournalBase base;
    base.kind = kind;
    base.model = std::move(modelBytes);
    return base;
}

BaseFile readBaseFile(const JournalBase& base)
{
    // The bytes stay empty here: such a document's content is in base.model.
    if (base.filePath.empty())
        return {BaseMatch::matches, {}, std::nullopt};
    BaseFile file;
    std::optional<FileError> error;
    // Size and time tell most changes without reading the file.
    const std::optional<FileState> quick = stateOf(base.filePath, error);
    if (quick && (quick->size != base.fileSize || quick->modifiedNs != base.fileModifiedNs))
        return {BaseMatch::changed, {}, std::nullopt};
    const std::optional<FileState> state = quick ? readSteadily(base.filePath, file.bytes, error) : std::nullopt;
    // A file that changes during the read is there, so it counts as changed, not missing.
    if (!state && error && error->code == changedWhileRead())
        return {BaseMatch::changed, {}, std::nullopt};
    // Also reached when the first look failed, with its error; missing thus covers a file that
    // exists but cannot be read.
    if (!state)
        return {BaseMatch::missing, {}, error};
    // Compared again, as the file may have changed since the quick look; the hash comes last, so
    // it is computed only when size and time agree.
    if (state->size != base.fileSize || state->modifiedNs != base.fileModifiedNs || hashOf(file.bytes) != base.fileHash)
        return {BaseMatch::changed, {}, std::nullopt};
    file.match = BaseMatch::matches;
    return file;
}

BaseMatch matchBase(const JournalBase& base)
{
    return readBaseFile(base).match;
}

} // namespace core
