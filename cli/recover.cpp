// tolvek-cli recover: the document a crash left in its journal, written to a file.
#include "commandinputs.h"
#include "commandline.h"
#include "commands.h"
#include "journalfiles.h"
#include "output.h"
#include "recoveronto.h"

#include "countof.h"
#include "fileio.h"
#include "journalbase.h"
#include "mapfile.h"
#include "mapjournal.h"
#include "quotedtext.h"
#include "terrainfile.h"
#include "terrainjournal.h"

#include <cstdio>
#include <memory>

namespace {

// Printed on standard output with status 0 when help is asked for, and on standard error after the
// message of a usage error, with status 2.
const char* const help = R"(Usage: tolvek-cli recover [--onto FILE] JOURNAL OUT

Replays an editor's journal, which keeps every edit, undo and redo of a document as it
is made, onto the file it began on (or, for a document that had no file yet, onto the
document the journal keeps), and writes the document to OUT as the editor saves it,
safely: an old OUT stays whole until the new one is complete. OUT may be the file the
journal began on. A journal whose file has changed since it began, or is missing,
is refused: its edits belong to the file as it was; so is one whose terrain has a size
that "tolvek-cli check" rejects. A journal whose end is cut short or
damaged, as a crash mid-write leaves it, gives the edits of its whole records, and what
was dropped is told on standard error. "tolvek-cli check JOURNAL" tells what a journal
holds without writing anything.

--onto FILE replays the edits onto FILE instead, a terrain or tile map of the journal's
kind, which may be the changed file itself (and OUT too): each cell the edits changed
takes its new value where FILE still holds the one they began from, and so does the
size; every other cell keeps FILE's, and each cell (and the size) that FILE keeps
against the edits is told on standard error, by column and row from 0.
)";

// The file the journal's edits apply to, as the editor read it: the base file when it
// is unchanged, or the model the journal holds for a document without one.
std::string baseBytesOf(const std::string& journal, const core::JournalBase& base, std::string& bytes)
{
    // An empty path marks a document that had no file yet, so the journal's own model is the base
    // and no file is read.
    if (base.filePath.empty()) {
        bytes = base.model;
        return {};
    }
    // The bytes are handed on only when the file is neither changed nor missing. `file.error` is
    // dereferenced for a missing file alone, so `readBaseFile` has to set it in that case.
    core::BaseFile file = core::readBaseFile(base);
    if (file.match == core::BaseMatch::changed)
        return journal + ": the file " + core::quotedPath(base.filePath) + " has changed since the journal began; its edits are not replayed onto it"
            + " (--onto FILE replays them cell by cell)";
    if (file.match == core::BaseMatch::missing)
        return journal + ": the file the journal began on cannot be read: " + describe(*file.error);
    bytes = std::move(file.bytes);
    return {};
}

// Parses the base, replays the journal onto it in memory and writes `out` as the last step, so
// that each refusal before it leaves an old file as it was. `replay` is filled for the caller,
// which reports the damage and the count of records.
std::string recoverTerrain(const std::string& journal, core::JournalReader& reader, std::string_view baseBytes, const std::string& out,
    core::JournalReplay& replay)
{
    auto terrain = std::make_unique<core::TerrainMap>();
    if (!core::parseTerrain(baseBytes, *terrain).loaded())
        return journal + ": " + describeBase(reader.base()) + " holds no terrain: it does not begin with the width and the height";
    // The editors read such a base leniently, but it is no terrain file that check
    // accepts, and a later new size would hide that from the file written.
    if (terrain->width < 0 || terrain->height < 0 || !core::terrainFitsGrid(*terrain))
        return journal + ": " + describeBase(reader.base()) + " declares " + std::to_string(terrain->width) + " × "
            + std::to_string(terrain->height) + " cells, outside a terrain's 0 to 1001 each way; its edits are not replayed";
    std::vector<core::TerrainStep> steps;
    // The records are pulled from the reader one by one while the replay changes the terrain in
    // place, so the reader is used up afterwards and cannot serve a second replay.
    replay = core::replayEach<core::TerrainJournalEdits>([&reader] { return reader.next(); }, *terrain, steps);
    // Reading happens during the replay, so a failure to read the journal shows only now, and
    // nothing is written then. Damage in the journal's content does not stop here: `tellDamage`
    // reports it after the write.
    if (const std::string failure = readFailure(reader); !failure.empty())
        return failure;
    // The edits can change the size too, so the check made on the base is repeated on the result.
    if (!core::terrainFitsGrid(*terrain))
        return journal + ": the recovered terrain declares " + std::to_string(terrain->width) + " × " + std::to_string(terrain->height)
            + " cells, more than the grid of 1001 × 1001";
    if (const auto error = core::writeTerrainFile(out, *terrain))
        return describeWrite(*error);
    return {};
}

// Takes the same steps as `recoverTerrain` for a tile map, and must keep the same signature, since
// `recoverCommand` picks one of the two with a conditional expression.
std::string recoverMap(const std::string& journal, core::JournalReader& reader, std::string_view baseBytes, const std::string& out,
    core::JournalReplay& replay)
{
    const MapFileRead read = parseMap(baseBytes);
    if (!read.map)
        return journal + ": " + describeBase(reader.base()) + " holds no tile map: " + read.error;
    std::vector<MapEdit> steps;
    // `read` is const but the map it points to is not: the replay edits that map, and `formatMap`
    // below turns the edited map into the file's text.
    replay = core::replayEach<MapJournalEdits>([&reader] { return reader.next(); }, *read.map, steps);
    if (const std::string failure = readFailure(reader); !failure.empty())
        return failure;
    if (const auto error = core::writeFileAtomically(out, formatMap(*read.map)))
        return describeWrite(*error);
    return {};
}

// The reader and the replay can each stop early for a reason of their own, so both are asked and
// both may print. These are notices only: the callers run this after a successful write and still
// return 0.
void tellDamage(const std::string& journal, const core::JournalReader& reader, const core::JournalReplay& replay)
{
    if (!reader.damage().empty())
        std::fprintf(stderr, "tolvek-cli: %s: %s; the records before it are recovered\n", journal.c_str(), reader.damage().c_str());
    if (!replay.error.empty())
        std::fprintf(stderr, "tolvek-cli: %s: %s; the records before it are recovered\n", journal.c_str(), replay.error.c_str());
}

// Goes without `baseBytesOf`, so a base file that has changed or is gone does not stop it. FILE is
// read whole before anything is written, which lets `out` name the same file.
int recoverOnto(const std::string& journal, core::JournalReader& reader, const std::string& onto, const std::string& out)
{
    std::string ontoBytes;
    if (const auto error = core::readWholeFile(onto, ontoBytes))
        return fail(describe(*error));
    RecoveredOnto recovered;
    const bool terrain = reader.base().kind == core::JournalBase::Kind::terrain;
    // Every kind other than terrain is taken for a tile map, here and in `recoverCommand`, so a
    // third kind of journal would need its own branch in both.
    if (const std::string error = (terrain ? recoverTerrainOnto : recoverMapOnto)(reader, onto, ontoBytes, out, recovered); !error.empty())
        return fail(error);

    tellDamage(journal, reader, recovered.replay);
    for (const std::string& kept : recovered.kept)
        std::fprintf(stderr, "tolvek-cli: %s: %s\n", onto.c_str(), kept.c_str());
    // Stays empty when nothing was kept, so that the summary line ends after the output path.
    const std::string keptCount = recovered.kept.empty() ? "" : "; " + core::countOf(recovered.kept.size(), "cell") + " kept from " + onto;
    std::printf("%s: %s replayed cell by cell onto %s, written to %s%s\n", journal.c_str(),
        core::countOf(recovered.replay.replayed, "record").c_str(), onto.c_str(), out.c_str(), keptCount.c_str());
    return 0;
}

} // namespace

int recoverCommand(const std::vector<std::string>& arguments)
{
    const CommandLine line = CommandLine::parse(arguments, {"onto"});
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    // A parse error is shown as it came; the message about the two files is for arguments that
    // parsed but are too few or too many.
    if (!line.error.empty() || line.positional.size() != 2)
        return fail((line.error.empty() ? std::string("recover takes a journal and the file to write") : line.error) + "\n" + help, usageStatus);
    const std::string& journal = line.positional[0];
    const std::string& out = line.positional[1];
    CommandInputs inputs;
    // Only the journal is registered as an input. The base file and the --onto file are left out
    // on purpose, as OUT may be either: their bytes are in memory before OUT is written.
    inputs.add(journal, "the journal");
    if (const std::string refusal = inputs.refusalFor(out); !refusal.empty())
        return fail(refusal);

    std::string unreadable;
    // `reader.base()` is consulted before a single record is replayed, to find the base bytes and
    // the kind of document.
    core::JournalReader reader = openJournal(journal, unreadable);
    if (!unreadable.empty())
        return fail(unreadable);
    // Has to come before `baseBytesOf`, which would refuse the changed file that --onto is there
    // to handle.
    if (const auto onto = line.options.find("onto"); onto != line.options.end())
        return recoverOnto(journal, reader, onto->second, out);
    std::string baseBytes;
    if (const std::string error = baseBytesOf(journal, reader.base(), baseBytes); !error.empty())
        return fail(error);
    core::JournalReplay replay;
    const bool terrain = reader.base().kind == core::JournalBase::Kind::terrain;
    if (const std::string error = (terrain ? recoverTerrain : recoverMap)(journal, reader, baseBytes, out, replay); !error.empty())
        return fail(error);

    // Reached only once OUT is written, so the notices about dropped records, and the count below,
    // speak of a file that exists.
    tellDamage(journal, reader, replay);
    std::printf("%s: %s replayed onto %s, written to %s\n", journal.c_str(), core::countOf(replay.replayed, "record").c_str(),
        describeBase(reader.base()).c_str(), out.c_str());
    return 0;
}
