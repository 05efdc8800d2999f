/*
 * Recognises a journal by its first bytes and reports on one in a single printed line.
 * checkJournal opens it through openJournal, walks its records until the end or the first damage,
 * and then sets what stopped the walk beside the state of the file the journal began on. The
 * reader holds the position and any failure, so its errors are asked for after the loop.
 */
#include "journalcheck.h"

#include "journalfiles.h"

#include "countof.h"
#include "fileio.h"
#include "journalbase.h"
#include "mapjournal.h"
#include "terrainjournal.h"

#include <cstdint>
#include <cstdio>

namespace {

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

bool isJournalFile(const std::string& path)
{
    // open gives an error when it fails, so a file that cannot be opened counts as no journal.
    // SIZE_MAX as the limit lets a journal of whatever size through.
    core::InputFile file;
    if (file.open(path, SIZE_MAX))
        return false;
    std::string start(core::journalMagic.size(), '\0');
    const std::optional<std::size_t> got = file.readAt(0, start.data(), start.size());
    // A file shorter than the magic gives fewer bytes than asked for and is refused by the size
    // comparison.
    return got && *got == start.size() && start == core::journalMagic;
}

bool checkJournal(const std::string& path)
{
    std::string unreadable;
    core::JournalReader reader = openJournal(path, unreadable);
    // The order matters: a file that could not be read has no head either, and would otherwise be
    // told as a bad journal.
    if (reader.fileError()) {
        std::printf("%s\n", unreadable.c_str());
        return false;
    }
    if (!reader.hasHead()) {
        std::printf("%s (journal)\n", unreadable.c_str());
        return false;
    }
    const bool terrain = reader.base().kind == core::JournalBase::Kind::terrain;
    std::size_t records = 0;
    std::string damage;
    while (const core::JournalRecord* record = reader.next()) {
        // A record whose edit cannot be read is damage too, told as the reader tells a
        // record it cannot read at all.
        if (core::carriesEdit(record->step) && (terrain ? !core::decodeTerrainStep(record->edit) : !decodeMapEdit(record->edit))) {
            // Both numbers are the same offset, because the damage starts at the very record that
            // holds the wrong edit. That record is not counted as whole.
            damage = "from byte " + std::to_string(reader.recordOffset()) + ": the record at byte " + std::to_string(reader.recordOffset())
                + " holds no " + (terrain ? "terrain" : "map") + " edit";
            break;
        }
        ++records;
    }
    // The loop also ends when reading fails midway. Without this test such a journal would be
    // reported as whole up to that point.
    if (const std::string failure = readFailure(reader); !failure.empty()) {
        std::printf("%s\n", failure.c_str());
        return false;
    }
    if (!reader.damage().empty())
        damage = "from byte " + std::to_string(reader.damageOffset()) + ": " + reader.damage();
    const std::string damageTold = damage.empty() ? "" : ", then damage " + damage;
    std::printf("%s: journal of %s, %s whole%s%s\n", path.c_str(), describeBase(reader.base()).c_str(),
        core::countOf(records, "record").c_str(), damageTold.c_str(), baseState(reader.base()).c_str());
    return damage.empty();
}
