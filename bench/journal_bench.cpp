// The journal's cost on the user's thread for each edit, the recovery of a journal of
// 10,000 paint steps (reading it, checking and reading its base file, and replaying the
// records onto the terrain), and the memory of reading a large journal.
#include "allocationcounter.h"
#include "fileio.h"
#include "journalbase.h"
#include "journalwriter.h"
#include "terrainfile.h"
#include "terrainjournal.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {

std::string scratchPath(const std::string& name)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder ? folder : "/tmp") + "/tolvek-bench-" + std::to_string(::getpid()) + "-" + name;
}

std::unique_ptr<core::TerrainMap> terrainOf(int side)
{
    auto terrain = std::make_unique<core::TerrainMap>();
    terrain->width = side;
    terrain->height = side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            terrain->cells(x, y) = std::int16_t((x * 7 + y * 13) % 176);
    return terrain;
}

std::unique_ptr<core::JournalWriter> writerAt(const std::string& path)
{
    auto made = core::JournalWriter::create(path, core::JournalBase{core::JournalBase::Kind::terrain, "/games/t.map", 1, 2, 3, {}});
    if (auto* error = std::get_if<core::FileError>(&made))
        throw std::runtime_error(error->path + ": " + error->code.message());
    return std::move(std::get<std::unique_ptr<core::JournalWriter>>(made));
}

// What an editor does on its own thread for each cell a stroke paints: the cell's edit
// encoded and handed to the writer, whose thread writes and syncs meanwhile.
void BM_AppendPaintStep(benchmark::State& state)
{
    const std::string path = scratchPath("append.journal");
    auto terrain = terrainOf(100);
    auto writer = writerAt(path);
    int n = 0;
    for (auto _ : state) {
        core::TerrainEdit cell;
        cell.setCell(*terrain, n % 100, n / 100 % 100, std::int16_t(n % 176 + 1));
        writer->append({n % 20 == 0 ? core::JournalStep::edit : core::JournalStep::editMergedIntoLast, core::encodeTerrainEdit(cell)});
        ++n;
    }
    writer->waitUntilDurable();
    state.counters["syncs"] = double(writer->syncCount());
    writer->finish();
}
BENCHMARK(BM_AppendPaintStep)->UseRealTime();

// The journaling of a fill of `side` × `side` cells, made before: its edit keeps every
// cell before and after, encoded on the user's thread.
void BM_AppendFill(benchmark::State& state)
{
    const int side = int(state.range(0));
    const std::string path = scratchPath("fill.journal");
    auto terrain = terrainOf(side);
    const core::TerrainEdit fill = core::TerrainEdit::ofRectangle(terrain->cells, 0, 0, side, side, [](auto, auto) { return std::optional<std::int16_t>(3); });
    auto writer = writerAt(path);
    for (auto _ : state)
        writer->append({core::JournalStep::edit, core::encodeTerrainEdit(fill)});
    writer->waitUntilDurable();
    writer->finish();
}
BENCHMARK(BM_AppendFill)->Arg(64)->Arg(1001)->UseRealTime()->Unit(benchmark::kMicrosecond);

// 10,000 paint steps on a terrain of `side` × `side`: strokes of 20 cells journaled
// cell by cell, every tenth stroke undone and done again.
void BM_RecoverPaintSteps(benchmark::State& state)
{
    const int side = int(state.range(0));
    const std::string basePath = scratchPath("base.map");
    const std::string journalPath = scratchPath("recover.journal");
    auto session = terrainOf(side);
    if (const auto error = core::writeTerrainFile(basePath, *session))
        throw std::runtime_error(error->path + ": " + error->code.message());
    std::string journal = core::encodeJournalHead(std::get<core::JournalBase>(core::baseOfFile(core::JournalBase::Kind::terrain, basePath)));
    std::size_t records = 0;
    for (int n = 0; records < 10'000; ++n) {
        core::TerrainEdit cell;
        cell.setCell(*session, (n * 37) % side, (n * 11) % side, std::int16_t(n % 176));
        journal += core::encodeJournalRecord({n % 20 == 0 ? core::JournalStep::edit : core::JournalStep::editMergedIntoLast, core::encodeTerrainEdit(cell)});
        ++records;
        if (n % 200 == 199 && records < 9'999) {
            journal += core::encodeJournalRecord({core::JournalStep::undo, {}}) + core::encodeJournalRecord({core::JournalStep::redo, {}});
            records += 2;
        }
    }
    if (const auto error = core::writeFileAtomically(journalPath, journal))
        throw std::runtime_error(error->path + ": " + error->code.message());

    auto terrain = std::make_unique<core::TerrainMap>();
    for (auto _ : state) {
        const core::JournalRead read = core::readJournalFile(journalPath);
        const core::BaseFile base = core::readBaseFile(read.contents->base);
        core::parseTerrain(base.bytes, *terrain);
        const core::JournalReplay replay = core::replayTerrainJournal(read.contents->records, *terrain);
        if (replay.replayed != records || base.match != core::BaseMatch::matches)
            state.SkipWithError("the journal did not replay whole");
        benchmark::DoNotOptimize(terrain->cells(0, 0));
    }
    state.counters["records"] = double(records);
    state.counters["journal_bytes"] = double(journal.size());
    ::unlink(basePath.c_str());
    ::unlink(journalPath.c_str());
}
BENCHMARK(BM_RecoverPaintSteps)->Arg(100)->Arg(1001)->UseRealTime()->Unit(benchmark::kMillisecond);

// Reading a journal of 64 fills of 512 × 512 cells, 64 MB, a record at a time: what it
// holds beyond what it started with is a few records' bytes (3 MB), not the journal's
// (67 MB).
void BM_ReadJournalRecordByRecord(benchmark::State& state)
{
    const std::string path = scratchPath("fills.journal");
    auto terrain = terrainOf(512);
    const core::TerrainEdit fill = core::TerrainEdit::ofRectangle(terrain->cells, 0, 0, 512, 512, [](auto, auto) { return std::optional<std::int16_t>(3); });
    const std::string record = core::encodeJournalRecord({core::JournalStep::edit, core::encodeTerrainEdit(fill)});
    std::vector<std::string_view> pieces(64, record);
    const std::string head = core::encodeJournalHead(core::JournalBase{core::JournalBase::Kind::terrain, "/games/t.map", 1, 2, 3, {}});
    pieces.insert(pieces.begin(), head);
    if (const auto error = core::writeFileAtomically(path, pieces))
        throw std::runtime_error(error->path + ": " + error->code.message());

    const std::size_t before = allocation::current();
    allocation::resetPeak();
    for (auto _ : state) {
        core::JournalReader reader = core::JournalReader::ofFile(path);
        std::size_t records = 0;
        while (reader.next())
            ++records;
        if (records != 64 || !reader.damage().empty())
            state.SkipWithError("the journal did not read whole");
    }
    state.counters["extra_bytes"] = double(allocation::peak() - before);
    state.counters["record_bytes"] = double(record.size());
    state.counters["journal_bytes"] = double(head.size() + 64 * record.size());
    ::unlink(path.c_str());
}
BENCHMARK(BM_ReadJournalRecordByRecord)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
