/*
 * Turns journal heads and records into checked frames and reads them back, stopping at the first
 * frame that is not whole. The encoders build a payload and pass it to framed(); JournalReader
 * reverses this with readAt for raw bytes, readFrame for one checked payload, and decodeHead or
 * decodeRecord for its meaning. The head is read while the reader is made, and without it next()
 * gives nothing. offset_ carries the position from frame to frame, while fileError_, error_ and
 * damage_ keep a failed read, a bad head and a bad record apart.
 */
#include "journal.h"

#include "fileio.h"
#include "journalbytes.h"

#include <zlib.h>

namespace core {
namespace {

constexpr std::size_t lengthBytes = 4;
constexpr std::size_t checkBytes = 4;

std::uint32_t crcOf(std::string_view bytes, std::uint32_t crc = 0)
{
    // zlib takes the length as a 32-bit number; records are far below that limit.
    return std::uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

std::string framed(std::string payload)
{
    ByteWriter frame;
    frame.put(std::uint32_t(payload.size()));
    frame.bytes() += payload;
    // The check covers the length as well as the payload, so it is taken before it is appended
    // itself. An undo has a payload of 1 byte, which makes a frame of 4 + 1 + 4 = 9 bytes.
    frame.put(crcOf(frame.bytes()));
    return std::move(frame.bytes());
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
    // A read past the end gives 0 and fails every read after it, so this one test catches a head
    // cut short anywhere; atEnd() also refuses bytes left over.
    if (!reader.atEnd() || !isBaseKind(kind))
        return std::nullopt;
    return base;
}

std::optional<JournalRecord> decodeRecord(std::string_view payload)
{
    // undoBeforeStart is the last step, so it bounds the valid bytes: 7 passes, 8 is refused. A
    // step added after it must take its place here.
    if (payload.empty() || std::uint8_t(payload[0]) > std::uint8_t(JournalStep::undoBeforeStart))
        return std::nullopt;
    JournalRecord record{JournalStep(payload[0]), std::string(payload.substr(1))};
    const bool hasPayload = carriesEdit(record.step) || isStateRecord(record.step);
    // Refuses both mismatches: an edit or state with nothing after its step byte, and an undo or
    // redo with something.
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

// Defaulted here because destroying the unique_ptr needs InputFile complete, and the header only
// declares it.
JournalReader::JournalReader(JournalReader&&) noexcept = default;
JournalReader& JournalReader::operator=(JournalReader&&) noexcept = default;
JournalReader::~JournalReader() = default;

JournalReader JournalReader::ofBytes(std::string_view bytes)
{
    JournalReader reader;
    reader.bytes_ = bytes;
    reader.size_ = bytes.size();
    reader.readHead();
    return reader;
}

JournalReader JournalReader::ofFile(const std::string& path)
{
    JournalReader reader;
    reader.file_ = std::make_unique<InputFile>();
    if (auto error = reader.file_->open(path, maxJournalFileBytes)) {
        reader.fileError_ = std::move(error);
        return reader;
    }
    reader.size_ = reader.file_->size();
    reader.readHead();
    return reader;
}

bool JournalReader::readAt(std::size_t offset, std::size_t length, std::string& into)
{
    if (!file_) {
        into.assign(bytes_.substr(offset, length));
        return true;
    }
    into.resize(length);
    const std::optional<std::size_t> got = file_->readAt(offset, into.data(), length);
    // Fewer bytes than its size promised: the file shrank as it was read.
    if (!got || *got < length) {
        fileError_ = file_->error();
        return false;
    }
    return true;
}

bool JournalReader::readFrame(std::size_t offset, std::string& damage)
{
    const std::string at = " at byte " + std::to_string(offset);
    // The offset must not exceed size_, or this wraps to a huge number; readHead and next() both
    // make sure of that.
    const std::size_t left = size_ - offset;
    if (left < lengthBytes) {
        damage = "the record" + at + " is cut short: it needs 4 bytes for its length, " + std::to_string(left) + " are left";
        return false;
    }
    std::string lengthField;
    if (!readAt(offset, lengthBytes, lengthField))
        return false;
    const auto length = ByteReader(lengthField).get<std::uint32_t>();
    if (length > maxJournalRecordBytes) {
        damage = "the record" + at + " claims " + std::to_string(length) + " bytes, more than a record holds";
        return false;
    }
    const std::size_t needed = lengthBytes + std::size_t(length) + checkBytes;
    if (left < needed) {
        damage = "the record" + at + " is cut short: it needs " + std::to_string(needed) + " bytes, " + std::to_string(left) + " are left";
        return false;
    }
    // Payload and check come in one read; the check is then cut off the end, leaving payload_ as
    // framed() was given it.
    if (!readAt(offset + lengthBytes, std::size_t(length) + checkBytes, payload_))
        return false;
    const auto check = ByteReader(std::string_view(payload_).substr(length)).get<std::uint32_t>();
    payload_.resize(length);
    // Carrying on from the length's check gives the number framed() got over length and payload in
    // one piece.
    if (check != crcOf(payload_, crcOf(lengthField))) {
        damage = "the record" + at + " is damaged: its bytes do not match their check";
        return false;
    }
    // Moves on only past a whole frame: one at byte 100 with a 9-byte payload needs 17 bytes and
    // leaves offset_ at 117.
    offset_ = offset + needed;
    return true;
}

void JournalReader::readHead()
{
    std::string magic;
    // The size is tested first so that readAt is not asked for bytes beyond the end.
    if (size_ < journalMagic.size() || !readAt(0, journalMagic.size(), magic) || magic != journalMagic) {
        if (!fileError_)
            error_ = "it is no journal: it does not begin as one";
        return;
    }
    std::string damage;
    if (!readFrame(journalMagic.size(), damage)) {
        if (!fileError_)
            error_ = "its head cannot be read: " + damage;
        return;
    }
    base_ = decodeHead(payload_);
    if (!base_)
        error_ = "its head cannot be read: it does not say what the journal applies to";
}

JournalRecord* JournalReader::next()
{
    // Damage and file errors are final: no later call looks for a whole record beyond them.
    if (!base_ || fileError_ || !damage_.empty() || offset_ >= size_)
        return nullptr;
    // Kept before readFrame moves offset_ on, so that a payload that cannot be decoded is still
    // reported at the start of its frame.
    recordOffset_ = offset_;
    if (!readFrame(offset_, damage_)) {
        damageOffset_ = recordOffset_;
        return nullptr;
    }
    std::optional<JournalRecord> record = decodeRecord(payload_);
    if (!record) {
        damage_ = "the record at byte " + std::to_string(recordOffset_) + " is no edit, undo, redo or state";
        damageOffset_ = recordOffset_;
        return nullptr;
    }
    record_ = std::move(*record);
    return &record_;
}

namespace {

// Every whole record of the journal, read one after the other.
JournalRead readAll(JournalReader reader)
{
    if (!reader.hasHead())
        return {std::nullopt, reader.fileError(), reader.error()};
    JournalContents contents{reader.base(), {}, {}, 0};
    while (JournalRecord* record = reader.next())
        contents.records.push_back(std::move(*record));
    // A read that fails midway gives up the records already gathered, whereas damage keeps them
    // and is returned beside them.
    if (reader.fileError())
        return {std::nullopt, reader.fileError(), {}};
    contents.damage = reader.damage();
    contents.damageOffset = reader.damageOffset();
    return {std::move(contents), std::nullopt, {}};
}

} // namespace

JournalRead readJournal(std::string_view bytes)
{
    return readAll(JournalReader::ofBytes(bytes));
}

std::size_t historyRecordsIn(const std::vector<JournalRecord>& records, std::size_t count)
{
    std::size_t history = 0;
    // A count beyond the records stops at their end: an edit, a text and an undo with a count of
    // 10 give 2.
    for (std::size_t n = 0; n < count && n < records.size(); ++n)
        history += isStateRecord(records[n].step) ? 0 : 1;
    return history;
}

JournalRead readJournalFile(const std::string& path)
{
    return readAll(JournalReader::ofFile(path));
}

} // namespace core
