#include "journalcheck.h"

#include "journalfiles.h"

#include "countof.h"
#include "journalbase.h"
#include "mapjournal.h"
#include "terrainjournal.h"

#include <cstdio>

namespace {

// The damage of the first record whose edit cannot be read, as the reader tells a
// record it cannot read at all.
void findUnreadableEdit(core::JournalContents& contents)
{
    std::size_t offset = core::encodeJournalHead(contents.base).size();
    const bool terrain = contents.base.kind == core::JournalBase::Kind::terrain;
    for (std::size_t n = 0; n < contents.records.size(); ++n) {
        const core::JournalRecord& record = contents.records[n];
        if (core::carriesEdit(record.step) && (terrain ? !core::decodeTerrainStep(record.edit) : !decodeMapEdit(record.edit))) {
            contents.damage = "the record at byte " + std::to_string(offset) + " holds no " + (terrain ? "terrain" : "map") + " edit";
            contents.damageOffset = offset;
            contents.records.resize(n);
            return;
        }
        offset += core::encodeJournalRecord(record).size();
    }
}

std::string baseState(const core::JournalBase& base)
{
    if (base.filePath.empty())
        return "";
    switch (core::matchBase(base)) {
    case core::BaseMatch::matches:
        return "; the file is as the journal began";
    case core::BaseMatch::changed:
        return "; the file has changed since the journal began: recover replays it only --onto a file";
    case core::BaseMatch::missing:
        break;
    }
    return "; the file cannot be read: recover replays it only --onto a file";
}

} // namespace

bool isJournal(std::string_view bytes)
{
    return bytes.starts_with(core::journalMagic);
}

bool checkJournal(const std::string& path, std::string_view bytes)
{
    core::JournalRead read = core::readJournal(bytes);
    if (!read.contents) {
        std::printf("%s: %s (journal)\n", path.c_str(), read.error.c_str());
        return false;
    }
    core::JournalContents& contents = *read.contents;
    if (contents.damage.empty())
        findUnreadableEdit(contents);
    const std::string damage = contents.damage.empty() ? "" : ", then damage from byte " + std::to_string(contents.damageOffset) + ": " + contents.damage;
    std::printf("%s: journal of %s, %s whole%s%s\n", path.c_str(), describeBase(contents.base).c_str(),
        core::countOf(contents.records.size(), "record").c_str(), damage.c_str(), baseState(contents.base).c_str());
    return contents.damage.empty();
}
