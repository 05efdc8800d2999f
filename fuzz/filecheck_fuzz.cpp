// The strict checks of tolvek-cli on any bytes: each finds at most a problem placed
// within the file, and a terrain file it passes reads as the editor reads it. The repairs
// told by a lenient reading lie within the file too, and a file that passes has none. A
// file that the reader of the editors' own form takes passes, and reads the same cells.
#include "filecheck.h"
#include "mapcheck.h"
#include "plainterrain.h"
#include "property.h"
#include "terrainfile.h"
#include "repairlist.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool placedWithin(const core::FileProblem& problem, std::int64_t lines)
{
    return problem.line >= 1 && problem.line <= lines && problem.column >= 1 && !problem.message.empty();
}

void requireRepairsWithin(const core::Repairs& repairs, std::int64_t lines, bool wellFormed)
{
    require(repairs.first.size() <= repairs.count && repairs.first.size() <= 5, "the first repairs are kept, at most five");
    for (const auto& repair : repairs.first)
        require(placedWithin(repair, lines), "a repair has a place in the file and a message");
    require(!wellFormed || repairs.count == 0, "a well-formed file needs no repair");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r') + 2;
    for (const auto& problem : {core::checkTerrainFile(bytes), core::checkCollisionTable(bytes), core::checkCharacterFile(bytes),
             core::checkScriptFile(bytes), checkMapFile(bytes)}) {
        if (problem)
            require(placedWithin(*problem, lines), "a problem has a place in the file and a message");
    }
    const bool terrainWellFormed = !core::checkTerrainFile(bytes);
    static core::TerrainMap terrain;
    core::TerrainRepairList terrainRepairs(bytes);
    const bool terrainRead = core::parseTerrain(bytes, terrain, &terrainRepairs).parse == core::TerrainParse::ok;
    require(terrainRead || !terrainWellFormed, "a well-formed terrain file reads");
    requireRepairsWithin(terrainRepairs.repairs(), lines, terrainWellFormed);
    static core::TerrainMap plain;
    if (core::readPlainTerrain(bytes, plain) == core::PlainRead::read) {
        require(terrainWellFormed, "a file in the editors' form passes the check");
        require(plain.width == terrain.width && plain.height == terrain.height, "the editors' form reads the same size");
        for (int y = 0; y < plain.height; ++y)
            require(std::memcmp(plain.cells.row(y), terrain.cells.row(y), sizeof(std::int16_t) * std::size_t(plain.width)) == 0,
                "the editors' form reads the same cells");
    }
    requireRepairsWithin(mapRepairs(bytes), lines, !checkMapFile(bytes));
    return 0;
}
