/*
 * Records a file's path, size, time and hash, and compares them later with the disk or with
 * another record. When baseOfFile gives no base, of() keeps the path alone and known_ stays false,
 * so both looks at the disk report no change.
 */
#include "fileidentity.h"

#include <filesystem>
#include <sys/stat.h>
#include <variant>

namespace core {

FileIdentity::FileIdentity(JournalBase base)
    : base_(std::move(base))
    , known_(!base_.filePath.empty())
{
}

FileIdentity FileIdentity::of(const std::string& path)
{
    const std::string absolute = identityPath(path);
    auto base = baseOfFile(JournalBase::Kind::terrain, absolute);
    if (auto* read = std::get_if<JournalBase>(&base))
        return FileIdentity(std::move(*read));
    FileIdentity unknown;
    unknown.base_.filePath = absolute;
    return unknown;
}

BaseMatch FileIdentity::matchNow() const
{
    return known_ ? matchBase(base_) : BaseMatch::matches;
}

bool FileIdentity::sizeAndTimeHoldNow() const
{
    struct stat info {};
    if (!known_ || ::stat(base_.filePath.c_str(), &info) != 0)
        return true;
    // Seconds and nanoseconds join into one count, so 2 s and 5 ns give 2000000005.
    const std::int64_t modifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return std::uint64_t(info.st_size) == base_.fileSize && modifiedNs == base_.fileModifiedNs;
}

bool FileIdentity::sameAs(const FileIdentity& other) const
{
    return known_ == other.known_ && base_.filePath == other.base_.filePath && base_.fileSize == other.base_.fileSize
        && base_.fileModifiedNs == other.base_.fileModifiedNs && base_.fileHash == other.base_.fileHash;
}

// An identity that is not known shares its bytes with nothing, not even itself.
bool FileIdentity::sameBytesAs(const FileIdentity& other) const
{
    return known_ && other.known_ && base_.fileSize == other.base_.fileSize && base_.fileHash == other.base_.fileHash;
}

std::string identityPath(const std::string& path)
{
    if (path.empty())
        return {};
    // Normalising works on the text alone: /a/x/../b becomes /a/b, and symbolic links stay
    // unresolved.
    return std::filesystem::absolute(path).lexically_normal().string();
}

} // namespace core
