// The journal reader and replay on any bytes. A journal read is its head and whole
// records, byte for byte: written again they give the bytes up to the damage, and a
// journal without damage is all of them. Every edit read writes back to its own bytes,
// and replaying the records stops at the first one the history cannot take, leaving a
// map whose every cell has its tile.
#include "journal.h"
#include "mapfile.h"
#include "mapjournal.h"
#include "property.h"
#include "terrainjournal.h"

#include <cstdint>
#include <memory>

namespace {

// One terrain for every input: its grid is large, and replay keeps within it whatever
// the cells held before.
core::TerrainMap& terrain()
{
    static const std::unique_ptr<core::TerrainMap> model = std::make_unique<core::TerrainMap>();
    return *model;
}

void checkReplay(const core::JournalReplay& replay, std::size_t records)
{
    require(replay.replayed <= records, "no more records replayed than read");
    require(replay.error.empty() == (replay.replayed == records), "replay stops with a reason, only at a record it cannot take");
    require(replay.done <= replay.steps, "no more steps done than made");
}

void replayTerrain(const core::JournalContents& contents)
{
    for (const core::JournalRecord& record : contents.records)
        if (core::carriesEdit(record.step))
            if (const auto edit = core::decodeTerrainEdit(record.edit))
                require(core::encodeTerrainEdit(*edit) == record.edit, "a terrain edit read writes back to its bytes");
    core::TerrainMap& model = terrain();
    model.width = 3;
    model.height = 2;
    checkReplay(core::replayTerrainJournal(contents.records, model), contents.records.size());
}

void replayMap(const core::JournalContents& contents)
{
    for (const core::JournalRecord& record : contents.records)
        if (core::carriesEdit(record.step))
            if (const auto edit = decodeMapEdit(record.edit))
                require(encodeMapEdit(*edit) == record.edit, "a map edit read writes back to its bytes");
    MapFileRead base = parseMap(contents.base.model);
    if (!base.map)
        base = parseMap("3\r\n2\r\n000102\r\n030405\r\n");
    MAP& map = *base.map;
    checkReplay(replayMapJournal(contents.records, map), contents.records.size());
    const int cells = map.Cols() * map.Rows();
    require(map.Cols() >= 0 && map.Rows() >= 0 && cells <= 32767, "a replayed map keeps within a map's sizes");
    for (int i = 0; i < cells; ++i)
        require(map.Item(std::int16_t(i)) != nullptr, "every cell of a replayed map has its tile");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const core::JournalRead read = core::readJournal(bytes);
    require(!read.contents == !read.error.empty(), "a journal comes with no error, a refusal with one");
    if (!read.contents)
        return 0;
    const core::JournalContents& contents = *read.contents;
    std::string again = core::encodeJournalHead(contents.base);
    for (const core::JournalRecord& record : contents.records)
        again += core::encodeJournalRecord(record);
    require(contents.damage.empty() == (again.size() == bytes.size()), "damage is told exactly when bytes are dropped");
    require(contents.damage.empty() || contents.damageOffset == again.size(), "the damage begins after the last whole record");
    require(bytes.substr(0, again.size()) == again, "the head and whole records write back to their bytes");

    if (contents.base.kind == core::JournalBase::Kind::terrain)
        replayTerrain(contents);
    else
        replayMap(contents);
    return 0;
}
