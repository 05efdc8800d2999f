/*
 * Writes and reads the record of files replaced together: a heading, three length-prefixed fields
 * for each file, and an end line. A target in the record's own folder is stored by name alone,
 * others by absolute path; the staged and backup files are stored as names and placed in the
 * target's folder when read. A record that departs from this form yields nothing, not a partial
 * list.
 */
#include "replacementrecord.h"

#include "newfile.h"

#include <charconv>
#include <filesystem>

namespace core {
namespace {

constexpr std::string_view heading = "files replaced together, version 1\n";

// A field is its length, a colon and its bytes, so that any byte may be in a name.
void appendField(std::string& record, std::string_view field)
{
    record += std::to_string(field.size());
    record += ':';
    record += field;
    record += '\n';
}

// Takes one field off the front of the record, which stays as it was on failure. For "3:abc\n",
// start is 2, the line feed is expected at 5, and 6 bytes are removed.
std::optional<std::string> readField(std::string_view& record)
{
    std::size_t length = 0;
    const char* end = record.data() + record.size();
    const auto [colon, error] = std::from_chars(record.data(), end, length);
    const std::size_t start = std::size_t(colon - record.data()) + 1;
    if (error != std::errc() || colon == end || *colon != ':' || record.size() < start + length + 1 || record[start + length] != '\n')
        return std::nullopt;
    std::string field(record.substr(start, length));
    record.remove_prefix(start + length + 1);
    return field;
}

} // namespace

std::string formatReplacementRecord(const std::vector<ReplacedFile>& files, const std::string& recordFolder)
{
    std::string record(heading);
    for (const ReplacedFile& file : files) {
        const bool inRecordFolder = folderOf(file.target) == recordFolder;
        appendField(record, inRecordFolder ? nameOf(file.target) : std::filesystem::absolute(file.target).string());
        appendField(record, nameOf(file.staged));
        appendField(record, file.backup.empty() ? std::string() : nameOf(file.backup));
    }
    record += "end\n";
    return record;
}

std::optional<std::vector<ReplacedFile>> parseReplacementRecord(std::string_view bytes, const std::string& recordFolder)
{
    if (!bytes.starts_with(heading))
        return std::nullopt;
    bytes.remove_prefix(heading.size());
    std::vector<ReplacedFile> files;
    // The end line must be all that remains: bytes after it, or a record cut short, fail as a
    // field.
    while (bytes != "end\n") {
        auto target = readField(bytes);
        // A failed field leaves those after it empty too, so testing backup below covers all three
        // before they are dereferenced. An empty backup name is accepted and stays empty.
        auto staged = target ? readField(bytes) : std::nullopt;
        auto backup = staged ? readField(bytes) : std::nullopt;
        const auto isName = [](const std::string& name) { return name.find('/') == std::string::npos; };
        if (!backup || target->empty() || staged->empty() || !isName(*staged) || !isName(*backup))
            return std::nullopt;
        // The target is completed first, because the folder of the other two is taken from it.
        if (target->front() != '/')
            *target = recordFolder + "/" + *target;
        *staged = folderOf(*target) + "/" + *staged;
        if (!backup->empty())
            *backup = folderOf(*target) + "/" + *backup;
        files.push_back({std::move(*target), std::move(*staged), std::move(*backup)});
    }
    return files;
}

} // namespace core
