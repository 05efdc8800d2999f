#include "journal.h"

#include "fileio.h"
#include "journalbytes.h"

#include <zlib.h>

namespace core {
namespace {

constexpr std::size_t lengthBytes = 4;
constexpr std::size_t checkBytes = 4;

std::uint32_t crcOf(std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as a 32-bit number; records are far below that limit.
    return std::uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

std::string framed(std::string payload)
{
    ByteWriter frame;
    frame.put(std::uint32_t(payload.size()));
    frame.bytes() += payload;
    frame.put(crcOf(frame.bytes()));
    return std::move(frame.bytes());
}

// One framed payload from `offset`, or why there is none.
struct Frame {
    std::string_view payload;
    std::string damage;
    std::size_t end = 0;
};

Frame readFrame(std::string_view bytes, std::size_t offset)
{
    const std::string at = " at byte " + std::to_string(offset);
    const std::size_t left = bytes.size() - offset;
    if (left < lengthBytes)
        return {{}, "the record" + at + " is cut short: it needs 4 bytes for its length, " + std::to_string(left) + " are left"};
    ByteReader reader(bytes.substr(offset, lengthBytes));
    const auto length = reader.get<std::uint32_t>();
    if (length > maxJournalRecordBytes)
        return {{}, "the record" + at + " claims " + std::to_string(length) + " bytes, more than a record holds"};
    const std::size_t needed = lengthBytes + std::size_t(length) + checkBytes;
    if (left < needed)
        return {{}, "the record" + at + " is cut short: it needs " + std::to_string(needed) + " bytes, " + std::to_string(left) + " are left"};
    const std::size_t end = offset + lengthBytes + length;
    ByteReader check(bytes.substr(end, checkBytes));
    if (check.get<std::uint32_t>() != crcOf(bytes.substr(offset, lengthBytes + length)))
        return {{}, "the record" + at + " is damaged: its bytes do not match their check"};
    return {bytes.substr(offset + lengthBytes, length), {}, end + checkBytes};
}

bool isBaseKind(std::uint8_t kind)
{
    return kind == std::uint8_t(JournalBase::Kind::terrain) || kind == std::uint8_t(JournalBase::Kind::map);
}

std::optional<JournalBase> decodeHead(std::string_view payload)
{
    ByteReader reader(payload);
    JournalBase base;
    const auto kind = reader.get<std::uint8_t>();
    base.kind = JournalBase::Kind(kind);
    base.filePath = reader.getText();
    base.fileSize = reader.get<std::uint64_t>();
    base.fileModifiedNs = reader.get<std::int64_t>();
    base.fileHash = reader.get<std::uint64_t>();
    base.model = reader.getText();
    if (!reader.atEnd() || !isBaseKind(kind))
        return std::nullopt;
    return base;
}

std::optional<JournalRecord> decodeRecord(std::string_view payload)
{
    if (payload.empty() || std::uint8_t(payload[0]) > std::uint8_t(JournalStep::undoBeforeStart))
        return std::nullopt;
    JournalRecord record{JournalStep(payload[0]), std::string(payload.substr(1))};
    const bool hasPayload = carriesEdit(record.step) || isStateRecord(record.step);
    if (hasPayload == record.edit.empty())
        return std::nullopt;
    return record;
}

} // namespace

std::string encodeJournalHead(const JournalBase& base)
{
    ByteWriter head;
    head.put(std::uint8_t(base.kind));
    head.putText(base.filePath);
    head.put(base.fileSize);
    head.put(base.fileModifiedNs);
    head.put(base.fileHash);
    head.putText(base.model);
    return std::string(journalMagic) + framed(std::move(head.bytes()));
}

std::string encodeJournalRecord(const JournalRecord& record)
{
    std::string payload;
    payload.reserve(1 + record.edit.size());
    payload.push_back(char(record.step));
    payload += record.edit;
    return framed(std::move(payload));
}

JournalRead readJournal(std::string_view bytes)
{
    if (!bytes.starts_with(journalMagic))
        return {std::nullopt, std::nullopt, "it is no journal: it does not begin as one"};
    const Frame head = readFrame(bytes, journalMagic.size());
    if (!head.damage.empty())
        return {std::nullopt, std::nullopt, "its head cannot be read: " + head.damage};
    std::optional<JournalBase> base = decodeHead(head.payload);
    if (!base)
        return {std::nullopt, std::nullopt, "its head cannot be read: it does not say what the journal applies to"};

    JournalContents contents{std::move(*base), {}, {}, 0};
    for (std::size_t offset = head.end; offset < bytes.size();) {
        Frame frame = readFrame(bytes, offset);
        if (frame.damage.empty()) {
            if (std::optional<JournalRecord> record = decodeRecord(frame.payload)) {
                contents.records.push_back(std::move(*record));
                offset = frame.end;
                continue;
            }
            frame.damage = "the record at byte " + std::to_string(offset) + " is no edit, undo, redo or state";
        }
        contents.damage = std::move(frame.damage);
        contents.damageOffset = offset;
        break;
    }
    return {std::move(contents), std::nullopt, {}};
}

std::size_t historyRecordsIn(const std::vector<JournalRecord>& records, std::size_t count)
{
    std::size_t history = 0;
    for (std::size_t n = 0; n < count && n < records.size(); ++n)
        history += isStateRecord(records[n].step) ? 0 : 1;
    return history;
}

JournalRead readJournalFile(const std::string& path)
{
    std::string bytes;
    if (auto error = readWholeFile(path, bytes, maxJournalFileBytes))
        return {std::nullopt, std::move(error), {}};
    return readJournal(bytes);
}

} // namespace core
